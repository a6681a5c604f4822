/*
 * Builds, moves and converts the start and end texts of an event, holding no state. buildEventTime
 * checks its parts before it composes the pair, and setAllDay takes an existing value apart and
 * sends it through that builder, so a conversion can be refused too. moveEventTime has no refusal
 * and returns a value directly. All-day ends are exclusive: a day is added when building and taken
 * off when converting.
 */
#include "core/time/event_time.hpp"

#include "core/time/date_values.hpp"

#include <cmath>

namespace vemo {

bool isValidClock(std::string_view clock) {
  auto digit = [&](std::size_t i) { return clock[i] >= '0' && clock[i] <= '9'; };
  // The size is tested first because digit() indexes without a bounds check.
  if (clock.size() != 5 || !digit(0) || !digit(1) || clock[2] != ':' || !digit(3) || !digit(4))
    return false;
  return (clock[0] - '0') * 10 + (clock[1] - '0') <= 23 && clock[3] <= '5';
}

OrMessage<EventTime> buildEventTime(std::string_view startDay, std::string_view lastDay,
                                    bool allDay, std::string_view startClock,
                                    std::string_view endClock) {
  if (!isValidDay(startDay) || !isValidDay(lastDay))
    return OrMessage<EventTime>::refuse(kChooseValidDays);
  EventTime time;
  time.allDay = allDay;
  if (allDay) {
    time.start = std::string(startDay);
    time.end = addDays(lastDay, 1);
  } else {
    if (!isValidClock(startClock) || !isValidClock(endClock))
      return OrMessage<EventTime>::refuse(kChooseValidTimes);
    time.start = std::string(startDay) + "T" + std::string(startClock);
    time.end = std::string(lastDay) + "T" + std::string(endClock);
  }
  // Valid days can still be out of order: all-day 2026-02-03 to 2026-02-02 gets the exclusive end
  // 2026-02-03, equal to its start, and is refused.
  if (!isValidRange(time.start, time.end) || !(parseLocal(time.end) > parseLocal(time.start)))
    return OrMessage<EventTime>::refuse(kEndAfterStart);
  return time;
}

EventTime moveEventTime(const EventTime& time, std::string_view day,
                        std::optional<std::string_view> clock) {
  double minutes = (parseLocal(time.end) - parseLocal(time.start)) / kMillisPerMinute;
  if (std::isnan(minutes)) minutes = 0;
  EventTime moved = time;
  const std::string_view newDay = day.substr(0, 10);
  if (time.allDay) {
    moved.start = std::string(newDay);
    moved.end = addMinutes(newDay, minutes).substr(0, 10);
  } else {
    // The clamp keeps substr from throwing when the start is shorter than 11 characters.
    const std::string_view startClock =
        clock ? *clock : std::string_view(time.start).substr(std::min<std::size_t>(11, time.start.size()), 5);
    moved.start = std::string(newDay) + "T" + std::string(startClock) + ":00";
    moved.end = addMinutes(moved.start, minutes);
  }
  return moved;
}

OrMessage<EventTime> setAllDay(const EventTime& time, bool allDay) {
  if (time.allDay == allDay) return time;
  // An end at 2026-02-05T00:00 doesn't touch the 5th, so the last day is the 4th.
  const bool endsAtMidnight = time.end.size() >= 16 && time.end.compare(11, 5, "00:00") == 0;
  const std::string lastDay = time.allDay || endsAtMidnight ? addDays(time.end, -1)
                                                             : time.end.substr(0, 10);
  auto built = buildEventTime(std::string_view(time.start).substr(0, 10), lastDay, allDay,
                              "09:00", "10:00");
  if (!built.ok()) return built;
  EventTime changed = time;
  changed.start = built.value().start;
  changed.end = built.value().end;
  changed.allDay = allDay;
  return changed;
}

}  // namespace vemo
