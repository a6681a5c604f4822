#pragma once
// The `time` value that makes an item an event, and the pure builders the event sheet, the
// agenda and the plan views use to make and change one.
//
//   buildEventTime("2026-02-03", "2026-02-03", false, "09:00", "10:30")
//       → start "2026-02-03T09:00", end "2026-02-03T10:30"
//   buildEventTime("2026-02-03", "2026-02-04", true, "", "")
//       → start "2026-02-03", end "2026-02-05" (the exclusive end is the day after the last)
//   setAllDay(<all-day 3.–4. 2.>, false) → 09:00 on the 3rd to 10:00 on the 4th
//
// Refusals are values carrying the exact message shown to the user.
#include "core/time/or_message.hpp"
#include "core/time/event_source.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

struct EventTime {
  std::string start = {};  // a Day when allDay, else a LocalDateTime
  std::string end = {};    // exclusive, same type as start
  bool allDay = false;
  std::string source = std::string(kLocalSource);
  std::optional<std::string> calendar = std::nullopt;
  std::optional<std::string> location = std::nullopt;
  std::optional<std::string> description = std::nullopt;
  std::optional<std::string> uid = std::nullopt;
  std::optional<std::string> recurrence = std::nullopt;
  std::optional<std::string> gone = std::nullopt;

  bool operator==(const EventTime&) const = default;
};

inline constexpr std::string_view kChooseValidDays = "Choose valid start and end days.";
inline constexpr std::string_view kChooseValidTimes = "Choose valid start and end times.";
inline constexpr std::string_view kEndAfterStart = "The event must end after it starts.";

// A clock HH:MM from 00:00 to 23:59.
bool isValidClock(std::string_view clock);

// Start and end (16-character forms for a timed event), all-day flag; the other fields keep
// their defaults.
OrMessage<EventTime> buildEventTime(std::string_view startDay, std::string_view lastDay,
                                    bool allDay, std::string_view startClock,
                                    std::string_view endClock);

// Keeps the duration; `clock` defaults to the start's clock. Other fields are kept.
EventTime moveEventTime(const EventTime& time, std::string_view day,
                        std::optional<std::string_view> clock = std::nullopt);

// Unchanged when the flag matches; a timed result runs 09:00 on its first day to 10:00 on its
// last. Other fields are kept.
OrMessage<EventTime> setAllDay(const EventTime& time, bool allDay);

}  // namespace vemo
