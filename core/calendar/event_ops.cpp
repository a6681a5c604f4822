/*
 * Creates and edits local calendar events. The registered operations are thin layers over
 * createEvent and editEvent, which other code can also call with a calendar of its own choice.
 * event.local.create runs event.create and then adds reminders, and event.visible.create runs one
 * of three creation operations and then shows the target calendar if it is hidden. Input is
 * checked and gathered before the record is written, and the log line follows a successful write.
 */
#include "core/calendar/event_ops.hpp"

#include "core/calendar/attendee_ops.hpp"
#include "core/calendar/calendar_catalog.hpp"
#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/json_read.hpp"
#include "core/records/state/deep_equal.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/state/record_id.hpp"
#include "core/time/date_values.hpp"
#include "core/time/labels.hpp"
#include "core/time/event_source.hpp"

namespace vemo {
namespace {

namespace json = boost::json;

// A static object lets fieldsOf return a reference that stays valid when the arguments have no
// fields.
const json::object& emptyObject() {
  static const json::object empty;
  return empty;
}

// Missing fields act like an empty object, so a create is then refused for its title and an edit
// changes nothing.
const json::object& fieldsOf(const json::object& args) {
  const json::object* fields = calendar_json::objectMember(args, "fields");
  return fields != nullptr ? *fields : emptyObject();
}

// Presence alone counts, so a key with a null value is treated as given.
bool given(const json::object& fields, std::string_view key) {
  const json::value* v = fields.if_contains(key);
  return v != nullptr;
}

// An empty or non-text calendar is the same as none, which makes localCalendarFor use the default.
std::optional<std::string_view> calendarArg(const json::object& fields) {
  const json::value* v = fields.if_contains("calendar");
  if (v == nullptr || !v->is_string() || v->get_string().empty()) return std::nullopt;
  return std::string_view(v->get_string());
}

// Entries that are not strings are dropped without a refusal. The ids are not checked here, and
// duplicates stay.
json::array attendeeIds(const json::value& list) {
  json::array out;
  if (!list.is_array()) return out;
  for (const auto& v : list.get_array()) {
    if (v.is_string()) out.push_back(v);
  }
  return out;
}

// Sets the context into `links` as project or place; an empty context clears both.
Status setContext(json::object& links, const json::value& context) {
  // Both keys go first, so moving an event from a project to a place cannot leave it with two
  // contexts. On a refusal the links are already changed, but callers pass their own object and
  // return before storing it.
  eraseKeepOrder(links, "project");
  eraseKeepOrder(links, "place");
  const std::string_view id = context.is_string() ? std::string_view(context.get_string()) : std::string_view();
  if (id.empty()) return std::nullopt;
  const std::string_view kind = idKind(id);
  if (kind != "project" && kind != "place") {
    return OpError::invalid("An event\u2019s context is a project or a place, and " + std::string(id) +
                                " is neither. Link it under People or About instead.",
                            "context");
  }
  // The kind doubles as the key, so a project id is stored under "project".
  setKeepOrder(links, kind, json::string(id));
  return std::nullopt;
}

// The previous time (or none) overwritten with the new values; empty optional texts removed.
json::object storedTime(const json::object* previous, const NormalisedTime& t, std::string_view calendar,
                        std::string_view location, std::string_view description) {
  // Starting from a copy keeps members that are not set below, such as the recurrence of an event
  // in a series.
  json::object time = previous ? *previous : json::object();
  setKeepOrder(time, "start", json::string(t.start));
  setKeepOrder(time, "end", json::string(t.end));
  setKeepOrder(time, "allDay", t.allDay);
  if (calendar.empty()) {
    eraseKeepOrder(time, "calendar");
  } else {
    setKeepOrder(time, "calendar", json::string(calendar));
  }
  if (location.empty()) {
    eraseKeepOrder(time, "location");
  } else {
    setKeepOrder(time, "location", json::string(location));
  }
  // Just a new event gets the local source; an edited one keeps the source it has.
  if (previous == nullptr) setKeepOrder(time, "source", boost::json::string(kLocalSource));
  if (description.empty()) {
    eraseKeepOrder(time, "description");
  } else {
    setKeepOrder(time, "description", json::string(description));
  }
  return time;
}

// Relies on the normalised form: in "2026-02-03T10:00:00" the day is the first 10 characters and
// "10:00" starts at 11.
std::string startLabel(const NormalisedTime& t, std::string_view today) {
  std::string label = weekdayDayLabel(std::string_view(t.start).substr(0, 10), today);
  if (!t.allDay) label += " " + t.start.substr(11, 5);
  return label;
}

ExecResult createOp(ExecContext& ctx, const json::object& args) {
  const std::string id(stringMember(args, "id"));
  auto made = createEvent(ctx, id, fieldsOf(args));
  if (!made) return made.error();
  // The time can be dereferenced because createEvent always stores one. Reading it back from the
  // record makes the toast show the normalised start.
  const json::object& time = *timeOf(**made);
  const NormalisedTime t{std::string(stringMember(time, "start")), std::string(stringMember(time, "end")),
                         calendar_json::boolMember(time, "allDay")};
  return toastOutcome("Created " + shortTitle((*made)->stringField("title")) + " \u00b7 " + startLabel(t, ctx.today()));
}

ExecResult localCreateOp(ExecContext& ctx, const json::object& args) {
  const std::string id(stringMember(args, "id"));
  json::object fields = fieldsOf(args);
  // Checks the offsets before anything is created. The values are read again by
  // addOffsetReminders, so here just the refusal matters.
  if (auto offsets = readOffsets(args.if_contains("offsets")); !offsets) return offsets.error();
  // Resolved entries replace an attendees list already present in the fields; a null or missing
  // value leaves that list alone.
  if (const json::value* entries = args.if_contains("attendeeEntries"); entries != nullptr && !entries->is_null()) {
    auto people = resolveAttendeeEntries(ctx, id, *entries);
    if (!people) return people.error();
    fields["attendees"] = std::move(*people);
  }
  // The event has to be created first, because the reminders are added to it by id.
  VEMO_TRY(ctx.runNested("event.create", json::object{{"id", id}, {"fields", std::move(fields)}}));
  VEMO_TRY(addOffsetReminders(ctx, id, args.if_contains("offsets")));
  return toastOutcome("Created event");
}

ExecResult visibleCreateOp(ExecContext& ctx, const json::object& args) {
  const std::string_view op = stringMember(args, "operation");
  const json::object* callArgs = calendar_json::objectMember(args, "args");
  // The operation name comes from the caller, so this fixed list keeps runNested from being used
  // to start other operations.
  if ((op != "event.create" && op != "event.local.create" && op != "event.series.create") || callArgs == nullptr) {
    return OpError::invalid("Choose an event creation action.");
  }
  VEMO_TRY(ctx.runNested(op, *callArgs));
  const CalendarCatalog& catalog = calendarCatalog(ctx.state());
  // Repeats the choice made during creation: the calendar named in the nested fields, or else the
  // default. The catalogue is read after the nested call.
  const std::string target(calendarArg(fieldsOf(*callArgs)).value_or(catalog.defaultId()));
  if (!catalog.isVisible(target)) {
    VEMO_TRY(ctx.runNested("calendar.local.edit", json::object{{"id", target}, {"visible", true}}));
  }
  return toastOutcome("Created event");
}

ExecResult editOp(ExecContext& ctx, const json::object& args) {
  return editEvent(ctx, stringMember(args, "id"), fieldsOf(args));
}

}  // namespace

// A calendar passed by pointer is used as it is and skips the check for a local one; a null
// pointer takes the choice from the fields. The id, title, time, calendar and context are checked
// before ctx.create, so a refusal writes nothing.
OrError<RecordPtr> createEvent(ExecContext& ctx, std::string_view id, const json::object& fields,
                               const std::string* calendar) {
  if (!isRecordId(id) || idKind(id) != "item") return OpError::invalid("Bad event id");
  const std::string title = trimText(stringMember(fields, "title"));
  if (title.empty()) return OpError::invalid("An event needs a title", "title");
  auto t = normaliseEventTime(stringMember(fields, "start"), stringMember(fields, "end"),
                              calendar_json::boolMember(fields, "allDay"));
  if (!t) return t.error();
  std::string chosen;
  if (calendar != nullptr) {
    chosen = *calendar;
  } else {
    auto local = localCalendarFor(ctx.state(), calendarArg(fields));
    if (!local) return local.error();
    chosen = std::move(*local);
  }
  json::object record{{"id", id}, {"type", "item"}, {"slug", localPart(id)}, {"title", title}};
  record["time"] = storedTime(nullptr, *t, chosen, trimText(stringMember(fields, "location")),
                              trimText(stringMember(fields, "description")));
  json::object links;
  if (const json::value* attendees = fields.if_contains("attendees")) {
    json::array people = attendeeIds(*attendees);
    if (!people.empty()) links["people"] = std::move(people);
  }
  if (const json::value* context = fields.if_contains("context")) VEMO_TRY(setContext(links, *context));
  // An event without people or context gets no links member at all, the same form that editEvent
  // leaves when the last link is removed.
  if (!links.empty()) record["links"] = std::move(links);
  auto made = ctx.create(record);
  if (!made) return made.error();
  ctx.log("created", std::string(id), "Created " + shortTitle(title));
  return made;
}

// Collects the differences in a FieldEdit and patches once at the end, so a refusal on the way
// leaves the record untouched. Fields that are not given keep their stored values.
ExecResult editEvent(ExecContext& ctx, std::string_view id, const json::object& fields, const std::string* calendar) {
  RecordPtr record = ctx.get(id);
  const json::object* time = record ? timeOf(*record) : nullptr;
  // A missing record and a record without a time get the same answer.
  if (time == nullptr) return OpError::notFound("Event not found");
  if (isFeedTime(*time)) return OpError::forbidden(std::string(kFeedEventRefusal));

  FieldEdit edit;
  std::string chosen(stringMember(*time, "calendar"));
  if (calendar != nullptr) {
    chosen = *calendar;
  } else if (given(fields, "calendar")) {
    // A calendar that is given but empty moves the event to the default calendar, whereas an
    // absent one leaves it where it is.
    auto local = localCalendarFor(ctx.state(), calendarArg(fields));
    if (!local) return local.error();
    chosen = std::move(*local);
  }
  const std::string oldTitle(record->stringField("title"));
  std::string title = oldTitle;
  if (given(fields, "title")) {
    title = trimText(stringMember(fields, "title"));
    if (title.empty()) return OpError::invalid("An event needs a title", "title");
    edit.put("title", json::string(title));
  }

  const bool wasAllDay = calendar_json::boolMember(*time, "allDay");
  const std::string_view oldStart = stringMember(*time, "start"), oldEnd = stringMember(*time, "end");
  // Without a start, end or allDay field, the stored values pass through as they are and are not
  // normalised again.
  NormalisedTime t{std::string(oldStart), std::string(oldEnd), wasAllDay};
  if (given(fields, "start") || given(fields, "end") || given(fields, "allDay")) {
    const json::value* flag = fields.if_contains("allDay");
    const bool allDay = flag != nullptr && flag->is_bool() ? flag->get_bool() : wasAllDay;
    const std::string startDay(oldStart.substr(0, std::min<std::size_t>(10, oldStart.size())));
    // A missing start is derived from the old one. Turning an all-day event on 2026-02-03 into a
    // timed one gives 09:00 that day, and the opposite change keeps just the day.
    std::string start = given(fields, "start") ? std::string(stringMember(fields, "start"))
                        : allDay == wasAllDay  ? std::string(oldStart)
                        : allDay               ? startDay
                                               : startDay + "T09:00:00";
    const std::string newStartDay = start.substr(0, std::min<std::size_t>(10, start.size()));
    // After a switch of kind, a missing end follows the new start: the next day, or 10:00 on the
    // same day. Without a switch the old end stays, so moving the start of a 10:00–11:00 event to
    // 12:00 alone is refused.
    std::string end = given(fields, "end") ? std::string(stringMember(fields, "end"))
                      : allDay == wasAllDay ? std::string(oldEnd)
                      : allDay              ? addDays(newStartDay, 1)
                                            : newStartDay + "T10:00:00";
    auto normalised = normaliseEventTime(start, end, allDay);
    if (!normalised) return normalised.error();
    t = std::move(*normalised);
  }
  const std::string location = given(fields, "location") ? trimText(stringMember(fields, "location"))
                                                         : std::string(stringMember(*time, "location"));
  const std::string description = given(fields, "description")
                                      ? trimText(stringMember(fields, "description"))
                                      : std::string(stringMember(*time, "description"));
  json::object newTime = storedTime(time, t, chosen, location, description);
  // Comparing by value keeps an edit that repeats the stored time from counting as a change.
  if (!deepEqual(json::value(newTime), json::value(*time))) edit.put("time", std::move(newTime));

  const json::value* oldLinks = record->field("links");
  // Works on a copy, which is needed for the comparison with the stored links below.
  json::object links = oldLinks != nullptr && oldLinks->is_object() ? oldLinks->get_object() : json::object();
  if (const json::value* attendees = fields.if_contains("attendees")) {
    json::array people = attendeeIds(*attendees);
    // An empty list removes the people, while leaving attendees out keeps them.
    if (people.empty()) {
      eraseKeepOrder(links, "people");
    } else {
      setKeepOrder(links, "people", std::move(people));
    }
  }
  if (const json::value* context = fields.if_contains("context")) VEMO_TRY(setContext(links, *context));
  const json::value linksValue(links);
  // With no stored links, an empty result is no change. This avoids dropping a member that does
  // not exist.
  const bool linksChanged = oldLinks == nullptr ? !links.empty() : !deepEqual(linksValue, *oldLinks);
  if (linksChanged) {
    if (links.empty()) {
      edit.drop("links");
    } else {
      edit.put("links", std::move(links));
    }
  }
  const bool renamed = title != oldTitle;
  // The title was put into the edit as soon as it was given. Taking out an unchanged one keeps it
  // from counting as a change below.
  if (!renamed) eraseKeepOrder(edit.set, "title");
  // Nothing differs, so the call succeeds with an empty outcome: no patch, no log line and no
  // toast.
  if (edit.set.empty() && edit.remove.empty()) return std::optional<OpOutcome>();

  auto patched = ctx.patch(id, edit);
  if (!patched) return patched.error();
  // A rename decides the log line and the toast even when other members changed as well. The log
  // keeps the full title and the toast the shortened one.
  if (renamed) {
    ctx.log("renamed", std::string(id), "Renamed to " + title);
    return toastOutcome("Renamed to " + shortTitle(title));
  }
  ctx.log("edited", std::string(id), "Changed the event");
  return toastOutcome("Changed " + (oldTitle.empty() ? std::string("event") : shortTitle(oldTitle)));
}

// These names are also the strings that runNested looks up, for example "event.create" in
// localCreateOp, so a rename must be made in both places.
void registerEventOps(OpRegistry& registry) {
  addCalendarOp(registry, "event.create", "New event", true, {"web", "cli", "agent-intake"}, createOp,
                {freshId("id", "event:")});
  addCalendarOp(registry, "event.local.create", "Create event", true, {"web"}, localCreateOp);
  addCalendarOp(registry, "event.visible.create", "Create visible event", true, {"web"}, visibleCreateOp);
  addCalendarOp(registry, "event.edit", "Edit event", true, {"web", "cli", "agent-intake"}, editOp);
}

}  // namespace vemo
