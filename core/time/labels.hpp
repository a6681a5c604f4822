#pragma once
// Human labels of days, ranges and event times.
//
// Numbers in labels are never zero-padded, the year is left out when it is the reference
// day's year, and every dash between two dates or times is an en dash:
//
//   dayLabel("2026-02-03", "2026-05-01")               == "3. 2."
//   weekdayDayLabel("2026-02-03")                      == "Tue 3. 2. 2026"
//   rangeLabel("2026-12-30", "2027-01-02", "2026-06-01") == "30. 12. 2026–2. 1. 2027"
//   spanDaysLabel("2026-02-03", "2026-02-05", "2026-02-01") == "Tue 3.–Thu 5. 2. · 3 days"
//
// A day is read from the first 10 characters of its value; an unreadable day gives "".
#include "core/time/event_time.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

using OptionalRef = std::optional<std::string_view>;

std::string_view shortWeekdayName(int weekday);  // 0 = Sunday
std::string_view fullWeekdayName(int weekday);
std::string_view shortMonthName(int month);      // 1 = January
std::string_view fullMonthName(int month);

std::string dayLabel(std::string_view day, OptionalRef ref = std::nullopt);
std::string weekdayDayLabel(std::string_view day, OptionalRef ref = std::nullopt);
std::string rangeLabel(std::string_view first, std::string_view last, OptionalRef ref = std::nullopt);
// "Today", "Tomorrow", the bare weekday 2–6 days ahead, else `weekdayDayLabel`; the time, when
// given, follows after a blank.
std::string relativeLabel(OptionalRef day, OptionalRef time, std::string_view today);
std::string relativeDay(std::string_view day, std::string_view today);
std::string monthLabel(std::string_view day, OptionalRef ref = std::nullopt);
std::string shortDayLabel(std::string_view day);
std::string longDayLabel(std::string_view day);
std::string spanLabel(std::string_view first, std::string_view last, std::string_view ref);
std::string spanDaysLabel(std::string_view first, std::string_view last, std::string_view ref);
std::string eventWhenLabel(const EventTime& time, std::string_view ref);

}  // namespace vemo
