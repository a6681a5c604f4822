/*
 * Reads reminder entries out of a record's JSON and works out the moment at which an entry fires.
 * `remindersOf` turns the raw list into `ReminderEntry` values, and `reminderMoment` then picks
 * the source of the moment: the snooze, the absolute time, or an offset counted from the deadline,
 * the start or the task's day. Both moment functions rest on `offsetMoment` and `completeMoment`,
 * which bring date-times to one width so that they can be compared as text.
 */
#include "core/reminders/reminder_entry.hpp"

#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/time/date_values.hpp"

#include <cmath>

namespace vemo {
namespace {

namespace json = boost::json;

constexpr std::string_view kDefaultClock = "09:00";

std::optional<std::string> nonEmpty(const json::object& o, std::string_view key) {
  const std::string_view s = stringMember(o, key);
  if (s.empty()) return std::nullopt;
  return std::string(s);
}

const json::object* objectField(const Record& r, std::string_view key) {
  const auto* v = r.field(key);
  return v ? v->if_object() : nullptr;
}

}  // namespace

std::optional<ReminderEntry> readReminderEntry(const json::value& value) {
  const auto* o = value.if_object();
  if (o == nullptr) return std::nullopt;
  ReminderEntry e;
  e.key = std::string(stringMember(*o, "key"));
  e.at = nonEmpty(*o, "at");
  // Anything but a finite number leaves the offset unset, so the entry may end up with no moment.
  if (const auto* offset = o->if_contains("offset"); offset && offset->is_number()) {
    const double n = offset->to_number<double>();
    if (std::isfinite(n)) e.offset = n;
  }
  if (stringMember(*o, "from") == "deadline") e.from = "deadline";
  e.label = nonEmpty(*o, "label");
  e.fired = nonEmpty(*o, "fired");
  e.snoozed = nonEmpty(*o, "snoozed");
  e.handled = nonEmpty(*o, "handled");
  const auto* accept = o->if_contains("accept");
  // Only a literal `false` makes an entry wait; a missing, null or true `accept` doesn't.
  e.waiting = accept != nullptr && accept->is_bool() && !accept->get_bool();
  return e;
}

std::vector<ReminderEntry> remindersOf(const Record& record) {
  std::vector<ReminderEntry> out;
  const auto* list = record.field("reminders");
  if (list == nullptr || !list->is_array()) return out;
  for (const auto& v : list->get_array()) {
    if (auto e = readReminderEntry(v)) out.push_back(std::move(*e));
  }
  return out;
}

// The length alone decides, and the text isn't checked. Equal width matters because moments are
// compared as strings: "2026-03-01T08:00" would sort before "2026-03-01T08:00:00".
std::string completeMoment(std::string_view value) {
  if (value.size() == 16) return std::string(value) + ":00";
  if (value.size() == 10) return std::string(value) + "T00:00:00";
  return std::string(value);
}

std::string offsetMoment(std::string_view day, std::string_view clock, double offset) {
  if (!isValidDay(day.substr(0, 10)) || !std::isfinite(offset)) return {};
  // Floor, not truncation, keeps the clock within 0 to 1439 for negative totals: 00:10 with -15 is
  // -5 minutes, which gives day -1 and 1435 left, so 23:55 the day before.
  const double minutes = static_cast<double>(minutesOf(clock)) + std::floor(offset);
  const double days = std::floor(minutes / 1440);
  const double rest = minutes - days * 1440;
  const std::string moved = addDays(day.substr(0, 10), static_cast<long long>(days));
  if (moved.empty()) return {};
  return moved + "T" + clockOf(rest) + ":00";
}

std::optional<std::string> reminderMoment(const Record& record, const ReminderEntry& entry) {
  if (entry.snoozed) return completeMoment(*entry.snoozed);
  if (entry.at) return completeMoment(*entry.at);
  if (!entry.offset) return std::nullopt;
  auto from = [&](std::string_view day, std::string_view clock) -> std::optional<std::string> {
    std::string moment = offsetMoment(day, clock, *entry.offset);
    if (moment.empty()) return std::nullopt;
    return moment;
  };
  const json::object* task = objectField(record, "task");
  if (entry.from == "deadline") {
    const std::string_view deadline = task ? stringMember(*task, "deadline") : std::string_view();
    if (deadline.empty()) return std::nullopt;
    return from(deadline, kDefaultClock);
  }
  // A `time` object settles the matter: when its start gives no moment the result is none, and the
  // task's day isn't tried.
  if (const json::object* time = objectField(record, "time")) {
    const std::string_view start = stringMember(*time, "start");
    const auto* allDay = time->if_contains("allDay");
    // A start under 16 characters has no full clock, and `substr(11, 5)` would throw on a bare day
    // of 10.
    const bool wholeDay = (allDay && allDay->is_bool() && allDay->get_bool()) || start.size() < 16;
    return from(start, wholeDay ? kDefaultClock : start.substr(11, 5));
  }
  const std::string_view day = task ? stringMember(*task, "day") : std::string_view();
  if (day.empty()) return std::nullopt;
  return from(day, kDefaultClock);
}

std::optional<std::string> todoReminderMoment(const TodoView& view) {
  if (auto at = view.reminderAt()) return completeMoment(*at);
  auto offset = view.reminderOffset();
  if (!offset || view.day().empty()) return std::nullopt;
  std::string moment = offsetMoment(view.day(), view.time().empty() ? kDefaultClock : view.time(), *offset);
  if (moment.empty()) return std::nullopt;
  return moment;
}

// Either sign is enough: a non-null `done` or the status "done".
bool isDoneTodo(const Record& record) {
  if (!hasFacet(record, "task")) return false;
  const json::object* task = objectField(record, "task");
  if (task == nullptr) return false;
  const auto* done = task->if_contains("done");
  return (done != nullptr && !done->is_null()) || stringMember(*task, "status") == "done";
}

// Missing, null and `false` mean not archived; any other value, even an empty string, counts as
// archived.
bool isArchived(const Record& record) {
  const auto* archived = record.field("archived");
  return archived != nullptr && !archived->is_null() && !(archived->is_bool() && !archived->get_bool());
}

}  // namespace vemo
