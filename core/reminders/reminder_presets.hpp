#pragma once
// Reminder presets: the choices the sheets, the snooze menu and the add-reminder popover offer.
//
//   todoReminderChoices()          "" None · start At start 0 · 15m · 1h · 1d · custom Custom…
//   snoozeChoices("2026-03-04T17:00:00")[3]  → evening "This evening" 2026-03-04T18:00:00
//   addReminderChoices("2026-03-02T17:29:00") starts with "Today 18:00"; at 17:30 it does not
//   reminderPresetKey(offset -60) == "1h";  reminderPresetKey(at …) == "custom"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

struct ReminderChoice {
  std::string key;
  std::string label;
  std::optional<double> offset = std::nullopt;  // minutes from the item's moment
  bool operator==(const ReminderChoice&) const = default;
};

// The todo reminder choices (offsets), from "None" to "Custom…".
const std::vector<ReminderChoice>& todoReminderChoices();
// The when-picker's: start, 15m, 1h, evening, tomorrow9, custom.
const std::vector<ReminderChoice>& whenPickerChoices();

// What a when-picker choice gives for an item on `day` (may be empty): an entry with `at` or
// `offset`, or none (custom, or evening without a day).
struct ReminderPick {
  std::optional<std::string> at = std::nullopt;
  std::optional<double> offset = std::nullopt;
  bool operator==(const ReminderPick&) const = default;
};
std::optional<ReminderPick> whenPickerReminder(std::string_view key, std::string_view day, std::string_view today);

struct TimedChoice {
  std::string key;
  std::string label;
  std::string at;        // LocalDateTime
  std::string dayLabel;  // weekdayDayLabel of its day (add-reminder choices only)
  bool operator==(const TimedChoice&) const = default;
};
// tomorrow, next-week, 1h, evening.
std::vector<TimedChoice> snoozeChoices(std::string_view now);
// today (before 17:30 only), tomorrow, monday.
std::vector<TimedChoice> addReminderChoices(std::string_view now);

// The todo reminder choice an existing reminder matches: "" for none, `custom` for an `at`
// or an unmatched offset.
std::string reminderPresetKey(std::optional<std::string_view> at, std::optional<double> offset);

}  // namespace vemo
