#pragma once
// What happens to a todo's reminder when the todo is re-planned to another day or time.
//
// An offset reminder follows the todo; an absolute one follows it only when it was set on the
// todo's own day, shifted by the same days and, when both plans have a clock, minutes:
//
//   todo Mon 10:00, reminder at Mon 09:30, re-planned to Tue 11:00
//     → moved, at Tue 10:30:00, toast " · reminder 10:30", line "Reminder moves to tomorrow 10:30"
//   a reminder whose new moment has passed is removed; one on another day stays.
#include "core/records/todos/todo_view.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

struct ReminderFollow {
  std::string kind;                  // none, removed, stays, kept, moved
  std::optional<std::string> at;     // moved `at` reminders: the new `at`
  std::optional<std::string> moment; // the moment after re-planning (stays, kept, moved)
  std::string toastSuffix;
  std::string line;
};

// `day` and `time` are the new plan (empty when none); `now` a LocalDateTime.
ReminderFollow reminderFollow(const TodoView& todo, std::string_view day, std::string_view time, std::string_view now);

}  // namespace vemo
