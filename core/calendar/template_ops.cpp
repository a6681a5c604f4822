/*
 * Saves the shape of an event as a named template and removes templates again. They live in the
 * "templates" array of the calendar catalog. Both operations work on their own copy of the
 * catalog, change the array and hand the whole copy to saveCatalog, so a refusal before that point
 * stores nothing.
 */
#include "core/calendar/template_ops.hpp"

#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/json_read.hpp"
#include "core/text/utf8.hpp"

#include <cmath>

namespace vemo {
namespace {

namespace json = boost::json;
using calendar_json::stringMember;

// Puts an empty array in place when the entry is missing or of another kind, so callers can loop
// or push at once. The reference points into catalog and must not be used after catalog is moved
// away.
json::array& templatesOf(json::object& catalog) {
  json::value& t = catalog["templates"];
  if (!t.is_array()) t = json::array();
  return t.get_array();
}

// The offsets of the event's offset reminders that are not handled yet.
json::array pendingOffsets(const Record& event) {
  json::array out;
  const json::value* list = event.field("reminders");
  if (list == nullptr || !list->is_array()) return out;
  for (const auto& v : list->get_array()) {
    const json::object* o = v.if_object();
    if (o == nullptr) continue;
    const json::value* handled = o->if_contains("handled");
    auto offset = calendar_json::wholeNumber(o->if_contains("offset"));
    // A reminder at a fixed moment has no offset and drops out here. A "handled" of null counts as
    // not handled.
    if (offset && (handled == nullptr || handled->is_null())) out.emplace_back(*offset);
  }
  return out;
}

ExecResult saveTemplateOp(ExecContext& ctx, const json::object& args) {
  RecordPtr event = ctx.get(stringMember(args, "event"));
  if (!event || !isEditableEvent(*event)) return OpError::forbidden(std::string(kNotEditableEvent));
  const std::string name = trimText(stringMember(args, "name"));
  // Counted after trimming and in UTF-16 units, so a name of spaces has length 0 and is refused,
  // and an emoji outside the basic plane counts as two or more.
  const std::size_t length = text::utf16Length(name);
  if (length < 1 || length > 100) return OpError::invalid("Use a name of 1–100 characters.", "name");
  json::object catalog = catalogJson(ctx.state());
  const std::string_view id = stringMember(args, "id");
  // Starts out true for a malformed id, which therefore gets the same refusal as a duplicate.
  bool exists = !isPrefixedIdentity(id, "template-", 1, 100);
  for (const auto& t : templatesOf(catalog)) {
    const json::object* o = t.if_object();
    // Either a matching id or a matching name is enough. Names are compared with case folded, so
    // "Stand-up" and "stand-up" clash.
    exists = exists || (o != nullptr && (stringMember(*o, "id") == id || foldCase(stringMember(*o, "name")) == foldCase(name)));
  }
  if (exists) return OpError::invalid("This template already exists.");

  const json::object& time = *timeOf(*event);
  const std::string_view calendar = stringMember(time, "calendar");
  auto local = localCalendarFor(ctx.state(), calendar.empty() ? std::nullopt : std::optional<std::string_view>(calendar));
  if (!local) return local.error();
  const bool allDay = calendar_json::boolMember(time, "allDay");
  const std::string_view start = stringMember(time, "start");
  // The template keeps a clock and a length but no date. "2026-02-03T09:30:00" gives "09:30", and
  // an end at 09:45 gives a duration of 15. An all-day start, or one too short to hold a clock,
  // falls back to "09:00".
  templatesOf(catalog).push_back(json::object{
      {"id", id},
      {"name", name},
      {"title", event->stringField("title")},
      {"calendar", *local},
      {"allDay", allDay},
      {"time", allDay || start.size() < 16 ? std::string("09:00") : std::string(start.substr(11, 5))},
      {"duration", std::llround(minutesBetween(start, stringMember(time, "end")))},
      {"location", stringMember(time, "location")},
      {"description", stringMember(time, "description")},
      {"offsets", pendingOffsets(*event)}});
  VEMO_TRY(saveCatalog(ctx, std::move(catalog)));
  ctx.log("settings", std::string(kSettingsId), "Saved template " + name);
  return toastOutcome("Saved template " + name);
}

// Removing a template that is not there succeeds and changes nothing.
ExecResult deleteTemplateOp(ExecContext& ctx, const json::object& args) {
  json::object catalog = catalogJson(ctx.state());
  json::array& templates = templatesOf(catalog);
  const std::string_view id = stringMember(args, "id");
  for (auto it = templates.begin(); it != templates.end(); ++it) {
    if (!it->is_object() || stringMember(it->get_object(), "id") != id) continue;
    // Copied before the erase, because the log line below still needs the name.
    const std::string name(stringMember(it->get_object(), "name"));
    templates.erase(it);
    // The move leaves the iterator and the templates reference unusable, so the function has to
    // return from here without going on with the loop.
    VEMO_TRY(saveCatalog(ctx, std::move(catalog)));
    ctx.log("settings", std::string(kSettingsId), "Removed template " + name);
    return std::optional<OpOutcome>();
  }
  return std::optional<OpOutcome>();
}

}  // namespace

void registerTemplateOps(OpRegistry& registry) {
  addCalendarOp(registry, "event.template.save", "Save event template", true, {"web"}, saveTemplateOp);
  addCalendarOp(registry, "event.template.delete", "Remove template", true, {"web"}, deleteTemplateOp);
}

}  // namespace vemo
