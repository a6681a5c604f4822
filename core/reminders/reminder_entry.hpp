#pragma once
// A reminder entry (one element of a record's `reminders`) and the moment it fires.
//
// A reminder is an absolute moment (`at`) or an offset in minutes from the record's time,
// deadline or day. Firing stamps `fired`; snoozing sets `snoozed`, which wins over both:
//
//   {"key":"r1","offset":-15}                  on an event at 10:00     → 2026-03-02T09:45:00
//   {"key":"r1","offset":-1440}                on an all-day event 3.3. → 2026-03-02T09:00:00
//   {"key":"r1","offset":0,"from":"deadline"}  deadline 2026-03-05      → 2026-03-05T09:00:00
//
// An all-day event, a start without a clock and a day or deadline all count from 09:00.
#include "core/records/state/record.hpp"
#include "core/records/todos/todo_view.hpp"

#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

struct ReminderEntry {
  std::string key;
  std::optional<std::string> at = std::nullopt;
  std::optional<double> offset = std::nullopt;
  std::string from = "time";  // or "deadline"
  std::optional<std::string> label = std::nullopt;
  std::optional<std::string> fired = std::nullopt;
  std::optional<std::string> snoozed = std::nullopt;
  std::optional<std::string> handled = std::nullopt;
  bool waiting = false;  // `accept` false: not fired until the user accepts it
};

// Empty strings count as absent; a non-object gives none.
std::optional<ReminderEntry> readReminderEntry(const boost::json::value& value);
// The entries of a record's `reminders`, skipping malformed ones.
std::vector<ReminderEntry> remindersOf(const Record& record);

// A 16-character date-time gets ":00"; a bare day gets "T00:00:00"; others stay as they are.
std::string completeMoment(std::string_view value);

// The day moved by whole days and the clock wrapped: ("2026-03-02", "00:10", -15) gives
// "2026-03-01T23:55:00". Empty for an unreadable day or a non-finite offset.
std::string offsetMoment(std::string_view day, std::string_view clock, double offset);

// When the entry fires on this record, or none.
std::optional<std::string> reminderMoment(const Record& record, const ReminderEntry& entry);

// A todo's reminder: its `at`, or the offset from its day at its time (09:00 without one).
std::optional<std::string> todoReminderMoment(const TodoView& view);

// The owner is an item whose task is done.
bool isDoneTodo(const Record& record);
bool isArchived(const Record& record);

}  // namespace vemo
