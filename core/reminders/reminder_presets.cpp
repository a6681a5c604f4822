/*
 * Supplies the reminder choices for menus and turns a chosen key into a moment or an offset. Fixed
 * lists hold the offsets in minutes, negative before the item's moment, and are searched both from
 * key to offset and from offset to key. Choices tied to the clock are computed from the `now` or
 * `today` passed in, so the same input gives the same list.
 */
#include "core/reminders/reminder_presets.hpp"

#include "core/time/date_values.hpp"
#include "core/time/labels.hpp"

namespace vemo {
namespace {

std::string at(std::string_view day, std::string_view clock) { return std::string(day) + "T" + std::string(clock) + ":00"; }

// Characters 11 to 15 hold HH:MM. Text too short for them counts as midnight, which keeps today's
// evening choices available.
std::string clockOfMoment(std::string_view now) { return now.size() >= 16 ? std::string(now.substr(11, 5)) : "00:00"; }

}  // namespace

const std::vector<ReminderChoice>& todoReminderChoices() {
  // Built once and returned by reference. "None" and "Custom…" carry no offset, so a search by
  // offset can't land on them.
  static const std::vector<ReminderChoice> choices = {
      {"", "None"},
      {"start", "At start", 0},
      {"15m", "15 min before", -15},
      {"1h", "1 h before", -60},
      {"1d", "1 day before", -1440},
      {"custom", "Custom\u2026"},
  };
  return choices;
}

const std::vector<ReminderChoice>& whenPickerChoices() {
  static const std::vector<ReminderChoice> choices = {
      {"start", "At start", 0},
      {"15m", "15 min before", -15},
      {"1h", "1 h before", -60},
      {"evening", "Evening before 18:00"},
      {"tomorrow9", "Tomorrow 09:00"},
      {"custom", "Custom\u2026"},
  };
  return choices;
}

std::optional<ReminderPick> whenPickerReminder(std::string_view key, std::string_view day, std::string_view today) {
  // Choices with an offset are answered from the list, so "15m" gives -15. The others fall through
  // to the cases below.
  for (const auto& c : whenPickerChoices()) {
    if (c.key == key && c.offset) return ReminderPick{.offset = c.offset};
  }
  if (key == "evening") {
    if (!isValidDay(day)) return std::nullopt;
    // The evening before the item's day: 2026-03-05 gives 2026-03-04T18:00:00.
    return ReminderPick{.at = at(addDays(day, -1), "18:00")};
  }
  // Counted from today, whatever the item's day is.
  if (key == "tomorrow9") return ReminderPick{.at = at(addDays(today.substr(0, 10), 1), "09:00")};
  return std::nullopt;
}

std::vector<TimedChoice> snoozeChoices(std::string_view now) {
  const std::string today(now.substr(0, 10));
  const std::string tomorrow = addDays(today, 1);
  // Zero-padded HH:MM sorts as text in time order. 18:00 itself no longer counts as before the
  // evening.
  const bool beforeEvening = clockOfMoment(now) < "18:00";
  return {
      {"tomorrow", "Tomorrow 09:00", at(tomorrow, "09:00"), ""},
      {"next-week", "Next week", at(weekStart(addDays(today, 7)), "09:00"), ""},
      {"1h", "In 1 hour", addMinutes(now, 60), ""},
      {"evening", "This evening", at(beforeEvening ? today : tomorrow, "18:00"), ""},
  };
}

std::vector<TimedChoice> addReminderChoices(std::string_view now) {
  const std::string today(now.substr(0, 10));
  std::vector<TimedChoice> out;
  if (clockOfMoment(now) < "17:30") out.push_back({"today", "Today 18:00", at(today, "18:00"), weekdayDayLabel(today, today)});
  const std::string tomorrow = addDays(today, 1);
  out.push_back({"tomorrow", "Tomorrow 09:00", at(tomorrow, "09:00"), weekdayDayLabel(tomorrow, today)});
  const int weekday = weekdayOf(today);
  // Days to the next Monday, from 1 to 7. With Monday as 1, a Wednesday (3) gives 5. A Monday
  // gives 0, raised to 7 so that the choice is never today; an unreadable day also gets 7.
  const int ahead = weekday < 0 ? 7 : ((8 - weekday) % 7 == 0 ? 7 : (8 - weekday) % 7);
  const std::string monday = addDays(today, ahead);
  out.push_back({"monday", "Next Monday 09:00", at(monday, "09:00"), weekdayDayLabel(monday, today)});
  return out;
}

std::string reminderPresetKey(std::optional<std::string_view> atValue, std::optional<double> offset) {
  // An `at` decides before any offset is looked at. Offsets must match exactly: -60 is "1h", -30
  // is "custom".
  if (atValue) return "custom";
  if (!offset) return "";
  for (const auto& c : todoReminderChoices()) {
    if (c.offset && *c.offset == *offset) return c.key;
  }
  return "custom";
}

}  // namespace vemo
