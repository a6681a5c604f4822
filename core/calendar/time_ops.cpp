#include "core/calendar/time_ops.hpp"

#include "core/calendar/calendar_catalog.hpp"
#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/json_read.hpp"
#include "core/json/ordered_json.hpp"
#include "core/time/labels.hpp"
#include "core/time/event_source.hpp"

#include <cmath>

namespace vemo {
namespace {

namespace json = boost::json;

// A field holding null counts as absent.
bool hasValue(const Record& r, std::string_view key) {
  const json::value* v = r.field(key);
  return v != nullptr && !v->is_null();
}

// Unless allDay is set, start must be a full date and time: the clock is read from positions 11 to
// 15, so "2026-02-04T10:00:00" gives "10:00".
std::string whenText(std::string_view start, bool allDay, std::string_view today) {
  std::string text = weekdayDayLabel(start.substr(0, 10), today);
  if (!allDay) text += " " + std::string(start.substr(11, 5));
  return text;
}

ExecResult setTimeOp(ExecContext& ctx, const json::object& args) {
  auto found = ctx.must(stringMember(args, "id"));
  if (!found) return found.error();
  const RecordPtr& item = *found;
  if (item->type() != "item") return OpError::invalid("Only items have a time");
  const json::object* old = timeOf(*item);
  if (old != nullptr && isFeedTime(*old)) return OpError::forbidden(std::string(kFeedEventRefusal));
  auto t = normaliseEventTime(stringMember(args, "start"), stringMember(args, "end"),
                              calendar_json::boolMember(args, "allDay"));
  if (!t) return t.error();

  json::object time;
  if (old != nullptr) {
    // Copying the old time keeps its other entries, such as calendar, location and the membership
    // text of a series; just the three below are replaced.
    time = *old;
  } else {
    time["source"] = kLocalSource;
    // An item with a task gets no calendar here; one without a task goes to the personal calendar.
    if (!hasValue(*item, "task")) time["calendar"] = kPersonalCalendar;
  }
  setKeepOrder(time, "start", json::string(t->start));
  setKeepOrder(time, "end", json::string(t->end));
  setKeepOrder(time, "allDay", t->allDay);
  FieldEdit edit;
  edit.put("time", time);
  if (const json::value* task = item->field("task"); task != nullptr && task->is_object()) {
    json::object changed = task->get_object();
    // The new start now says which day it is, so a separate day could contradict it.
    eraseKeepOrder(changed, "day");
    // 10:00 to 10:45 stores 45. An all-day time leaves the duration as it was.
    if (!t->allDay) setKeepOrder(changed, "duration", std::llround(minutesBetween(t->start, t->end)));
    edit.put("task", std::move(changed));
  }
  auto patched = ctx.patch(item->id(), edit);
  if (!patched) return patched.error();

  EventTime label;
  label.start = t->start;
  label.end = t->end;
  label.allDay = t->allDay;
  ctx.log("planned", std::string(item->id()), "Set the time to " + eventWhenLabel(label, ctx.today()));
  // old points into the record as it was before the patch, which found still holds, so it tells a
  // move from a first time.
  return toastOutcome(std::string(old != nullptr ? "Moved " : "Added a time to ") + shortTitle(item->stringField("title")) +
                      " \u00b7 " + whenText(t->start, t->allDay, ctx.today()));
}

ExecResult clearTimeOp(ExecContext& ctx, const json::object& args) {
  auto found = ctx.must(stringMember(args, "id"));
  if (!found) return found.error();
  const RecordPtr& item = *found;
  const json::object* time = timeOf(*item);
  // Having no time to clear is a success without changes. This comes before the next check, which
  // refuses a time that is present but not usable as an object.
  if (!hasValue(*item, "time")) return std::optional<OpOutcome>();
  if (time == nullptr) return OpError::notFound("Event not found");
  if (isFeedTime(*time)) return OpError::forbidden(std::string(kFeedEventRefusal));

  json::array staying;
  bool dropped = false;
  if (const json::value* list = item->field("reminders"); list != nullptr && list->is_array()) {
    for (const auto& entry : list->get_array()) {
      const json::object* o = entry.if_object();
      const bool offset = o != nullptr && o->contains("offset") && !o->at("offset").is_null();
      const bool handled = o != nullptr && o->contains("handled") && !o->at("handled").is_null();
      // A reminder that counts from the time has nothing to count from once the time is gone.
      // Handled ones and those at a fixed moment stay.
      if (offset && !handled) {
        dropped = true;
      } else {
        staying.push_back(entry);
      }
    }
  }
  const bool todo = hasValue(*item, "task"), note = hasValue(*item, "body");
  if (!todo && !note && staying.empty()) return OpError::invalid("The time is all this item has. Delete it instead.");

  const std::string day(stringMember(*time, "start").substr(0, 10));
  FieldEdit edit;
  edit.drop("time");
  if (todo) {
    // A task that is present but not an object is replaced by a new one, so the day always has a
    // place to go.
    json::object task = item->field("task")->is_object() ? item->field("task")->get_object() : json::object();
    setKeepOrder(task, "day", json::string(day));
    edit.put("task", std::move(task));
  }
  // The field is left alone when nothing was dropped, and removed rather than stored as an empty
  // list when nothing stays.
  if (dropped) {
    if (staying.empty()) {
      edit.drop("reminders");
    } else {
      edit.put("reminders", std::move(staying));
    }
  }
  auto patched = ctx.patch(item->id(), edit);
  if (!patched) return patched.error();
  ctx.log("unplanned", std::string(item->id()), "Removed the time");

  std::string text = dropped ? "Removed the time and its reminder \u00b7 " : "Removed the time \u00b7 ";
  if (todo) {
    text += std::string(dropped ? "" : "still a ") + "todo on " + weekdayDayLabel(day, ctx.today());
  } else if (note) {
    text += "still in Notes";
  } else {
    text += "still has its reminders";
  }
  return toastOutcome(std::move(text));
}

}  // namespace

void registerTimeOps(OpRegistry& registry) {
  addCalendarOp(registry, "time.set", "Time", true, {"web", "cli"}, setTimeOp);
  addCalendarOp(registry, "time.clear", "Remove time", true, {"web", "cli"}, clearTimeOp);
}

}  // namespace vemo
