#include "core/reminders/reminder_follow.hpp"

#include "core/reminders/reminder_entry.hpp"
#include "core/time/date_values.hpp"
#include "core/time/labels.hpp"

namespace vemo {
namespace {

ReminderFollow removed() { return {"removed", std::nullopt, std::nullopt, " \u00b7 reminder removed", "Reminder will be removed"}; }

// kept or moved, with the texts of the new moment.
ReminderFollow landed(std::string kind, std::string moment, std::string_view day, std::string_view today) {
  const std::string momentDay = moment.substr(0, 10);
  const std::string clock = moment.substr(11, 5);
  std::string suffix = " \u00b7 reminder ";
  if (momentDay != day) suffix += weekdayDayLabel(momentDay, today) + " ";
  suffix += clock;
  std::string line = "Reminder moves to " + relativeDay(momentDay, today) + " " + clock;
  return {std::move(kind), std::nullopt, std::move(moment), std::move(suffix), std::move(line)};
}

}  // namespace

ReminderFollow reminderFollow(const TodoView& todo, std::string_view day, std::string_view time, std::string_view now) {
  const std::string today(now.substr(0, 10));
  const std::string cut = completeMoment(now);
  const auto atValue = todo.reminderAt();
  const auto offset = todo.reminderOffset();
  if (!atValue && !offset) return {"none", std::nullopt, std::nullopt, "", ""};

  if (!atValue) {
    if (day.empty()) return removed();
    const std::string moment = offsetMoment(day, time.empty() ? std::string_view("09:00") : time, *offset);
    if (moment.empty()) return removed();
    // Tested before the past check, so a moment that doesn't change is kept even when it has gone
    // by.
    if (moment == todoReminderMoment(todo)) return landed("kept", moment, day, today);
    if (moment <= cut) return removed();
    return landed("moved", moment, day, today);
  }

  const std::string current = completeMoment(*atValue);
  const std::string_view oldDay = todo.day();
  if (oldDay.empty() || day.empty() || current.substr(0, 10) != oldDay) {
    const std::string label = weekdayDayLabel(current.substr(0, 10), today) + " " + current.substr(11, 5);
    return {"stays", std::nullopt, current, " \u00b7 reminder stays " + label, "Reminder stays " + label};
  }
  double minutes = static_cast<double>(daysBetween(oldDay, day)) * 1440;
  // Unless both plans have a clock only whole days count, so a reminder at 18:00 stays at 18:00.
  if (!todo.time().empty() && !time.empty()) minutes += minutesOf(time) - minutesOf(todo.time());
  const std::string moment = addMinutes(current, minutes);
  if (moment == current) return landed("kept", moment, day, today);
  if (moment <= cut) return removed();
  ReminderFollow out = landed("moved", moment, day, today);
  out.at = moment;
  return out;
}

}  // namespace vemo
