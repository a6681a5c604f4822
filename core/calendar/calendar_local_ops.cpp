/*
 * Carries out the operations that create, change and delete local calendars and remove downloaded
 * Google ones. Each handler edits its own copy of the catalogue JSON, found by identity through
 * findEntry, and hands it to saveCatalog; the three local operations touch nothing in the vault
 * before that, so a refusal leaves it as it was. Removing a Google calendar also patches or
 * removes its downloaded events first. The log entry is written once the save has succeeded.
 */
#include "core/calendar/calendar_local_ops.hpp"

#include "core/calendar/calendar_checks.hpp"
#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/json_read.hpp"
#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/text/utf8.hpp"
#include "core/time/event_source.hpp"

namespace vemo {
namespace {

namespace json = boost::json;

constexpr std::string_view kBadName = "Use a name of 1–100 characters.";

// The catalogue must already hold an array here: a missing member would be created as null and
// as_array would then throw.
json::array& calendarsOf(json::object& catalog) { return catalog["calendars"].as_array(); }

// The pointer reaches into the catalogue's array, so it must not be used after an entry is added
// or erased.
json::object* findEntry(json::object& catalog, std::string_view id) {
  for (auto& c : calendarsOf(catalog)) {
    if (c.is_object() && stringMember(c.get_object(), "id") == id) return &c.get_object();
  }
  return nullptr;
}

void eraseEntry(json::object& catalog, std::string_view id) {
  auto& calendars = calendarsOf(catalog);
  for (auto it = calendars.begin(); it != calendars.end(); ++it) {
    if (it->is_object() && stringMember(it->get_object(), "id") == id) {
      calendars.erase(it);
      // Returning at once matters, because the erase has made the iterator invalid.
      return;
    }
  }
}

bool isLocal(const json::object& entry) {
  const json::object* source = calendar_json::objectMember(entry, "source");
  return source != nullptr && stringMember(*source, "kind") == "local";
}

OrError<std::string> checkedName(const json::value* value) {
  // A missing or non-text name is treated as blank, so it gets the same message as a name of
  // spaces. The length is measured after trimming, and the trimmed text is what gets stored.
  const std::string name = trimText(value != nullptr && value->is_string() ? std::string_view(value->get_string()) : "");
  const std::size_t n = text::utf16Length(name);
  if (n < 1 || n > 100) return OpError::invalid(std::string(kBadName), "name");
  return name;
}

// Another calendar than `self` already uses the name, compared without case.
bool nameTaken(json::object& catalog, std::string_view name, std::string_view self) {
  const std::string folded = foldCase(name);
  for (const auto& c : calendarsOf(catalog)) {
    const json::object* o = c.if_object();
    if (o != nullptr && stringMember(*o, "id") != self && foldCase(stringMember(*o, "name")) == folded) return true;
  }
  return false;
}

// An explicit null counts as not given, so it leaves the setting unchanged.
bool present(const json::object& args, std::string_view key) {
  const json::value* v = args.if_contains(key);
  return v != nullptr && !v->is_null();
}

ExecResult createCalendarOp(ExecContext& ctx, const json::object& args) {
  auto name = checkedName(args.if_contains("name"));
  if (!name) return name.error();
  json::object catalog = catalogJson(ctx.state());
  const std::string_view id = stringMember(args, "id");
  // With an empty self, nameTaken compares against all existing calendars, since the new one has
  // no entry to leave out.
  if (!isPrefixedIdentity(id, "local-", 1, 100) || findEntry(catalog, id) != nullptr || nameTaken(catalog, *name, {})) {
    return OpError::invalid("This calendar already exists or has an invalid identity.");
  }
  const std::string_view color = stringMember(args, "color");
  if (!isCalendarColor(color)) return OpError::invalid("Choose a calendar color.", "color");
  calendarsOf(catalog).push_back(json::object{
      {"id", id}, {"name", *name}, {"color", color}, {"visible", true}, {"source", json::object{{"kind", "local"}}}});
  VEMO_TRY(saveCatalog(ctx, std::move(catalog)));
  ctx.log("created", std::string(kSettingsId), "Created calendar " + *name);
  return toastOutcome("Created " + *name);
}

ExecResult editCalendarOp(ExecContext& ctx, const json::object& args) {
  json::object catalog = catalogJson(ctx.state());
  const std::string id(stringMember(args, "id"));
  json::object* entry = findEntry(catalog, id);
  if (entry == nullptr) return OpError::invalid("Calendar not found.");
  // An imported calendar still accepts visible and only, which affect just how it is shown here.
  if (!isLocal(*entry) && (present(args, "name") || present(args, "color") || calendar_json::boolMember(args, "makeDefault"))) {
    return OpError::invalid("Imported calendar details are read-only.");
  }
  if (present(args, "name")) {
    auto name = checkedName(args.if_contains("name"));
    if (!name) return name.error();
    // Passing the calendar's own identity lets it keep its name or change only the case, such as
    // "work" to "Work".
    if (nameTaken(catalog, *name, id)) return OpError::invalid("A calendar already uses this name.", "name");
    setKeepOrder(*entry, "name", json::string(*name));
  }
  if (present(args, "color")) {
    const std::string_view color = stringMember(args, "color");
    if (!isCalendarColor(color)) return OpError::invalid("Choose a calendar color.", "color");
    setKeepOrder(*entry, "color", json::string(color));
  }
  if (present(args, "visible")) {
    const json::value& visible = args.at("visible");
    if (!visible.is_bool()) return OpError::invalid("Invalid visibility.");
    setKeepOrder(*entry, "visible", visible.get_bool());
  }
  // Shows this calendar and hides the others. It runs after visible, so a request with visible
  // false and only true still leaves this one shown.
  if (calendar_json::boolMember(args, "only")) {
    for (auto& c : calendarsOf(catalog)) {
      if (c.is_object()) setKeepOrder(c.get_object(), "visible", stringMember(c.get_object(), "id") == id);
    }
  }
  if (calendar_json::boolMember(args, "makeDefault")) setKeepOrder(catalog, "defaultId", json::string(id));
  // Read after the edits, so the log gives the new name, and before the catalogue is moved into
  // the save.
  const std::string name(stringMember(*findEntry(catalog, id), "name"));
  VEMO_TRY(saveCatalog(ctx, std::move(catalog)));
  ctx.log("settings", std::string(kSettingsId), "Changed calendar " + name);
  return std::optional<OpOutcome>();
}

ExecResult deleteCalendarOp(ExecContext& ctx, const json::object& args) {
  json::object catalog = catalogJson(ctx.state());
  const std::string id(stringMember(args, "id"));
  json::object* entry = findEntry(catalog, id);
  // The default is refused because a valid catalogue needs its defaultId to name an existing local
  // calendar.
  if (entry == nullptr || !isLocal(*entry) || stringMember(catalog, "defaultId") == id) {
    return OpError::invalid("Choose a non-default local calendar.");
  }
  // Either an event or a template naming the calendar blocks the deletion. A template left behind
  // would name an unknown calendar, which validateCatalog refuses.
  bool used = false;
  for (const auto& r : withFacet(ctx.state(), "time")) {
    const json::object* time = timeOf(*r);
    used = used || (time != nullptr && stringMember(*time, "calendar") == id);
  }
  if (const json::value* templates = catalog.if_contains("templates"); templates != nullptr && templates->is_array()) {
    for (const auto& t : templates->get_array()) {
      used = used || (t.is_object() && stringMember(t.get_object(), "calendar") == id);
    }
  }
  if (used) return OpError::invalid("Move this calendar\u2019s events and remove its templates before deleting it.");
  // Copied now, because entry no longer points at this calendar once it is erased.
  const std::string name(stringMember(*entry, "name"));
  eraseEntry(catalog, id);
  VEMO_TRY(saveCatalog(ctx, std::move(catalog)));
  ctx.log("deleted", std::string(kSettingsId), "Deleted calendar " + name);
  return toastOutcome("Deleted " + name);
}

bool isGoogleEntry(const json::object& entry) {
  const json::object* source = calendar_json::objectMember(entry, "source");
  return source != nullptr && stringMember(*source, "provider") == "google";
}

ExecResult removeGoogleCalendarOp(ExecContext& ctx, const json::object& args) {
  // Works from the stored catalogue itself, so a vault that has none gives an empty object and the
  // request is refused.
  RecordPtr settings = ctx.get(kSettingsId);
  const json::value* stored = settings ? settings->field("plumeCalendar") : nullptr;
  const std::string id(stringMember(args, "id"));
  json::object catalog = stored != nullptr && stored->is_object() ? stored->get_object() : json::object();
  // The array must be confirmed before findEntry, which depends on it through calendarsOf.
  json::object* entry = catalog.contains("calendars") && catalog["calendars"].is_array() ? findEntry(catalog, id) : nullptr;
  if (entry == nullptr || !isGoogleEntry(*entry)) return OpError::invalid("Choose a downloaded Google calendar.");
  const std::string name(stringMember(*entry, "name"));

  // The list is taken before the loop starts to change and remove records.
  const RecordList events = withFacet(ctx.state(), "time");
  for (const auto& r : events) {
    const json::object* time = timeOf(*r);
    // Events in this calendar that did not come from a feed stay as they are. They go on naming
    // it, so effectiveCatalog will list it again as an implicit local entry.
    if (time == nullptr || stringMember(*time, "calendar") != id || !isFeedTime(*time)) continue;
    const json::value* reminders = r->field("reminders");
    // A record is worth keeping when it has a task, body or links that is not null, or at least
    // one reminder; an empty reminder array does not count.
    const bool keeps = [&] {
      for (const char* facet : {"task", "body", "links"}) {
        const json::value* v = r->field(facet);
        if (v != nullptr && !v->is_null()) return true;
      }
      return reminders != nullptr && reminders->is_array() && !reminders->get_array().empty();
    }();
    if (keeps) {
      // The time and the Google metadata have to go together, since checkGoogleMetadata refuses
      // plumeGoogle on a record without a google time. The rest of the record stays.
      auto patched = ctx.patch(r->id(), FieldEdit().drop("time").drop("plumeGoogle").drop("plumeMeeting"));
      if (!patched) return patched.error();
    } else {
      VEMO_TRY(ctx.remove(r->id()));
    }
  }
  eraseEntry(catalog, id);
  VEMO_TRY(saveCatalog(ctx, std::move(catalog)));
  ctx.log("deleted", std::string(kSettingsId), "Removed downloaded calendar " + name);
  return std::optional<OpOutcome>();
}

}  // namespace

// The handlers are local to this file, so other code reaches them only through the operation names
// registered here.
void registerCalendarLocalOps(OpRegistry& registry) {
  addCalendarOp(registry, "calendar.local.create", "New calendar", true, {"web"}, createCalendarOp);
  addCalendarOp(registry, "calendar.local.edit", "Change calendar", true, {"web"}, editCalendarOp);
  addCalendarOp(registry, "calendar.local.delete", "Delete empty calendar", true, {"web"}, deleteCalendarOp);
  addCalendarOp(registry, "google.calendar.remove", "Remove downloaded calendar", false, {"web"}, removeGoogleCalendarOp);
}

}  // namespace vemo
