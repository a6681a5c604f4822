/*
 * Creates, edits and cancels repeating events. A series has no record of its own: each occurrence
 * is a full event, and its time object holds a "recurrence" string, JSON text with the series id,
 * the index and the rule. Create turns the rule into days and writes an event for each day. Edit
 * and cancel first let editableMembers turn the chosen record and scope into a list of members,
 * then patch those in turn. Input is checked before the first write, and a failing step returns
 * its error at once.
 */
#include "core/calendar/series_ops.hpp"

#include "core/calendar/attendee_ops.hpp"
#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/event_ops.hpp"
#include "core/calendar/json_read.hpp"
#include "core/calendar/repeat_rule.hpp"
#include "core/calendar/series_dates.hpp"
#include "core/calendar/series_members.hpp"
#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/time/date_values.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cmath>

namespace vemo {
namespace {

namespace json = boost::json;

// Gives a reference into args, or to a shared empty object, so callers need no null check. The
// result must not outlive args.
const json::object& fieldsOf(const json::object& args) {
  static const json::object empty;
  const json::object* fields = calendar_json::objectMember(args, "fields");
  return fields != nullptr ? *fields : empty;
}

// A call without a scope means the chosen occurrence alone. Other words pass through unchecked and
// are left for seriesMembers to accept or refuse.
std::string_view scopeOf(const json::object& args) {
  const std::string_view scope = stringMember(args, "scope");
  return scope.empty() ? "one" : scope;
}

// The record's membership text with `key` set to true.
Status markMembership(ExecContext& ctx, const Record& record, std::string_view key, FieldEdit edit = {}) {
  json::object time = *timeOf(record);
  // The record must have a time with membership text: json::parse throws on text that is not JSON,
  // and as_object throws when the value is no object. Callers check for a series first.
  json::value membership = json::parse(stringMember(time, "recurrence"));
  setKeepOrder(membership.as_object(), key, true);
  setKeepOrder(time, "recurrence", json::string(json::serialize(membership)));
  // The time joins whatever the caller already put in the edit, so cancel's mark and its dropped
  // reminders land in a single patch.
  edit.put("time", std::move(time));
  auto patched = ctx.patch(record.id(), edit);
  return patched ? Status() : Status(patched.error());
}

// Everything that can be refused up front (id, rule, days, offsets, length, calendar, attendees)
// is checked before the loop. The loop then takes three steps for an occurrence: create the event,
// patch in its membership, add its reminders.
ExecResult createSeriesOp(ExecContext& ctx, const json::object& args) {
  const std::string id(stringMember(args, "id"));
  if (!isPrefixedIdentity(id, "item:", 1, 160)) return OpError::invalid("Invalid series identity.");
  // A copy, because attendees, start and end are overwritten below while args stays constant.
  json::object fields = fieldsOf(args);
  const std::string start(stringMember(fields, "start"));
  const bool allDay = calendar_json::boolMember(fields, "allDay");
  auto rule = readRepeatRule(args.contains("rule") ? args.at("rule") : json::value());
  if (!rule.ok()) return OpError::invalid(rule.message());
  auto days = seriesDates(std::string_view(start).substr(0, std::min<std::size_t>(10, start.size())), rule.value());
  if (!days.ok()) return OpError::invalid(days.message());
  // The parsed offsets are not kept. Reading them here refuses bad ones before an event exists;
  // addOffsetReminders gets the raw value again later.
  if (auto offsets = readOffsets(args.if_contains("offsets")); !offsets) return offsets.error();
  // The length in minutes is taken once and reused for each day: 10:00 to 11:30 gives 90. A value
  // that is not finite could not be added to a start, so it is refused.
  const double duration = minutesBetween(start, stringMember(fields, "end"));
  if (!std::isfinite(duration)) return OpError::invalid("Pick a start and an end time", "start");
  const json::value* calendarField = fields.if_contains("calendar");
  // A missing, empty or non-string calendar is passed as nullopt, leaving the choice to
  // localCalendarFor. The answer is shared by all occurrences.
  auto calendar = localCalendarFor(ctx.state(), calendarField != nullptr && calendarField->is_string() &&
                                                        !calendarField->get_string().empty()
                                                    ? std::optional<std::string_view>(calendarField->get_string())
                                                    : std::nullopt);
  if (!calendar) return calendar.error();
  if (const json::value* entries = args.if_contains("attendeeEntries"); entries != nullptr && !entries->is_null()) {
    auto people = resolveAttendeeEntries(ctx, id, *entries);
    if (!people) return people.error();
    fields["attendees"] = std::move(*people);
  }

  const json::object ruleJson = toJson(rule.value());
  // The rest of the start after its date, "T" included: "2026-02-02T10:00" leaves "T10:00", and a
  // bare date leaves nothing.
  const std::string clock = start.size() > 10 ? start.substr(10) : std::string();
  const auto& list = days.value();
  for (std::size_t k = 0; k < list.size(); ++k) {
    // Index 0 gets the series id itself, later ones a suffix: item:s, item:s-r1, item:s-r2.
    const std::string occurrence = occurrenceId(id, static_cast<int>(k));
    const std::string first = allDay ? list[k] : list[k] + clock;
    std::string last = addMinutes(first, duration);
    // An all-day event stores plain dates, so a clock in the sum is cut off.
    if (allDay) last = last.substr(0, 10);
    fields["start"] = first;
    fields["end"] = last;
    auto made = createEvent(ctx, occurrence, fields, &*calendar);
    if (!made) return made.error();
    json::object membership{{"plumeSeries", 1}, {"series", id}, {"index", k}, {"rule", ruleJson}};
    // Starts from the time that createEvent stored, not from the given fields, so the patch keeps
    // what createEvent put there.
    json::object time = *timeOf(**made);
    setKeepOrder(time, "recurrence", json::string(json::serialize(membership)));
    auto patched = ctx.patch(occurrence, FieldEdit().put("time", std::move(time)), false);
    if (!patched) return patched.error();
    VEMO_TRY(addOffsetReminders(ctx, occurrence, args.if_contains("offsets")));
  }
  return toastOutcome("Created " + std::to_string(list.size()) + " repeating events");
}

// Refuses the whole call when the chosen record or one selected member is not editable, so edit
// and cancel never begin on a selection they may not finish.
OrError<std::vector<RecordPtr>> editableMembers(ExecContext& ctx, const json::object& args) {
  RecordPtr record = ctx.get(stringMember(args, "id"));
  if (!record || !isEditableEvent(*record)) return OpError::forbidden(std::string(kNotEditableEvent));
  const RecordList& events = withFacet(ctx.state(), "time");
  auto members = seriesMembers(events, record, scopeOf(args));
  if (!members.ok()) return OpError::invalid(members.message());
  for (const auto& m : members.value()) {
    if (!isEditableEvent(*m)) return OpError::forbidden(std::string(kNotEditableEvent));
  }
  return members.value();
}

// The chosen occurrence sets the measure. The distance from its stored start to the given one
// becomes a shift in minutes for every member, so moving item:s-r2 from 10:00 to 11:00 moves the
// others by 60 on their own days.
ExecResult editSeriesOp(ExecContext& ctx, const json::object& args) {
  auto members = editableMembers(ctx, args);
  if (!members) return members.error();
  const json::object& fields = fieldsOf(args);
  RecordPtr record = ctx.get(stringMember(args, "id"));
  // A view into the record's text; the record pointer above keeps it valid for the rest of the
  // function.
  const std::string_view ownStart = stringMember(*timeOf(*record), "start");
  const bool timeGiven = fields.contains("start") || fields.contains("end") || fields.contains("allDay");
  const std::string_view givenStart = stringMember(fields, "start");
  const double shift = fields.contains("start") ? minutesBetween(ownStart, givenStart) : 0;
  // Stays empty when no end is given, which tells the loop to keep each member's own length. A
  // given end is measured from the new start if there is one, else from the stored start.
  std::optional<double> length;
  if (fields.contains("end")) length = minutesBetween(fields.contains("start") ? givenStart : ownStart, stringMember(fields, "end"));
  if (!std::isfinite(shift) || (length && !std::isfinite(*length))) {
    return OpError::invalid("Pick a start and an end time", "start");
  }
  std::optional<std::string> calendar;
  if (fields.contains("calendar")) {
    const std::string_view given = stringMember(fields, "calendar");
    auto local = localCalendarFor(ctx.state(), given.empty() ? std::nullopt : std::optional<std::string_view>(given));
    if (!local) return local.error();
    calendar = std::move(*local);
  }
  const bool one = scopeOf(args) == "one";

  for (const auto& member : *members) {
    json::object memberFields = fields;
    // Without a time field the members' times are not passed on, so a change of title alone leaves
    // them as they are.
    if (timeGiven) {
      const json::object& time = *timeOf(*member);
      const std::string_view start = stringMember(time, "start"), end = stringMember(time, "end");
      const json::value* flag = fields.if_contains("allDay");
      const bool allDay = flag != nullptr && flag->is_bool() ? flag->get_bool() : calendar_json::boolMember(time, "allDay");
      std::string first = addMinutes(start, shift);
      // With a shift of 60 and no given end, a member from 10:00 to 12:00 becomes 11:00 to 13:00,
      // even if the chosen one lasts 90 minutes.
      std::string last = addMinutes(first, length.value_or(minutesBetween(start, end)));
      if (allDay) {
        first = first.substr(0, 10);
        last = last.substr(0, 10);
      }
      memberFields["start"] = first;
      memberFields["end"] = last;
      memberFields["allDay"] = allDay;
    }
    auto edited = editEvent(ctx, member->id(), memberFields, calendar ? &*calendar : nullptr);
    if (!edited) return edited.error();
    if (one) {
      // Read again, because member still holds the record from before editEvent. Marking that one
      // would write the old time back. A plain event has no membership to mark and is skipped.
      RecordPtr now = ctx.get(member->id());
      if (seriesOfRecord(now->fields())) VEMO_TRY(markMembership(ctx, *now, "exception"));
    }
  }
  return toastOutcome("Updated repeating events");
}

// Unlike edit, this insists on a record that belongs to a series, since markMembership needs
// membership text to change.
ExecResult cancelSeriesOp(ExecContext& ctx, const json::object& args) {
  RecordPtr record = ctx.get(stringMember(args, "id"));
  if (!record || !isEditableEvent(*record) || !seriesOfRecord(record->fields())) {
    return OpError::invalid("Choose a repeating event.");
  }
  auto members = editableMembers(ctx, args);
  if (!members) return members.error();
  for (const auto& member : *members) {
    // The event stays in the vault with its mark. Each member is patched once, so the record in
    // the list is still current here.
    VEMO_TRY(markMembership(ctx, *member, "cancelled", FieldEdit().drop("reminders")));
    ctx.log("cancelled", std::string(member->id()), "Cancelled a repeating event");
  }
  const std::size_t n = members->size();
  return toastOutcome("Cancelled " + std::to_string(n) + (n == 1 ? " event" : " events"));
}

}  // namespace

void registerSeriesOps(OpRegistry& registry) {
  addCalendarOp(registry, "event.series.create", "Create repeating events", true, {"web"}, createSeriesOp);
  addCalendarOp(registry, "event.series.edit", "Edit repeating events", true, {"web"}, editSeriesOp);
  addCalendarOp(registry, "event.series.cancel", "Cancel repeating events", true, {"web"}, cancelSeriesOp);
}

}  // namespace vemo
