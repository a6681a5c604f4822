#pragma once
// Wall-clock date values and their arithmetic.
//
// Every date and time in Vemo is a fixed-width string naming a wall-clock moment, never an
// instant: a `Day` (2026-02-03), a `MonthKey` (2026-02), a `ClockTime` (14:30) or a
// `LocalDateTime` (2026-02-03T14:30:00). Values of one type sort chronologically as plain
// strings. For arithmetic a value is read as if its fields were a UTC date-time ("wall-clock
// milliseconds"), so every day has exactly 1440 minutes and no zone or daylight-saving shift
// ever enters:
//
//   addDays("2026-03-28T23:00:00", 2)   == "2026-03-30"
//   addMinutes("2026-03-29", 90)        == "2026-03-29T01:30:00"
//   addMonths("2026-03-31", -1)         == "2026-02-28"
//   weekStart("2026-02-08")             == "2026-02-02"   // a Sunday goes back to Monday
//   clockOf(1440)                       == "23:59"
//
// Unreadable inputs never crash: `parseLocal` gives NaN, functions returning a value type give
// the empty string, and the numeric ones say below what they give.
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

inline constexpr double kMillisPerMinute = 60'000;
inline constexpr double kMillisPerDay = 86'400'000;

// Zero-pads the year to 4 digits and month and day to 2; no range check.
std::string makeDay(long long year, long long month, long long day);

// YYYY-MM-DD, optionally T or a blank, HH:MM and optionally :SS, read as UTC fields. Fields are
// not range-tested and roll over (month 13 is January of the next year). NaN when unreadable or
// outside the range a date can hold (±8.64e15 ms, as in JavaScript).
double parseLocal(std::string_view text);

// The first 19 characters of the ISO UTC form of wall-clock milliseconds ("" for NaN or out of
// range). Years outside 0–9999 use the extended ±YYYYYY form, so they never read as a `Day`.
std::string formatLocal(double millis);

// Four digits, dash, two digits, dash, two digits naming an existing day (2026-02-30 is not).
bool isValidDay(std::string_view text);

// Both values read back as themselves at their own length (10, 16 or 19 characters with T) and
// end is not before start.
bool isValidRange(std::string_view start, std::string_view end);

// Moves the day of a day or date-time (its first 10 characters) by n days.
std::string addDays(std::string_view value, long long n);

// Moves a day (its midnight) or date-time by n minutes; the result always has 19 characters.
std::string addMinutes(std::string_view value, double n);

// Whole days from a to b by their first 10 characters; 0 when either is unreadable.
long long daysBetween(std::string_view a, std::string_view b);

// 0 = Sunday … 6 = Saturday; -1 when unreadable.
int weekdayOf(std::string_view day);

// The Monday on or before the day.
std::string weekStart(std::string_view day);

// The first of the day's month.
std::string monthStart(std::string_view day);

// Moves n months, clamping the day of month to the target month's last day.
std::string addMonths(std::string_view day, long long n);

// Hours × 60 + minutes of HH:MM; a missing or unreadable part counts 0 (24:00 gives 1440).
int minutesOf(std::string_view clock);

// Rounds to the nearest minute and clamps to 0–1439 (1440 gives 23:59, NaN gives 00:00).
std::string clockOf(double minutes);

// The calendar fields of a day (its first 10 characters, after any rollover).
struct DayFields {
  long long year;
  int month;  // 1–12
  int day;    // 1–31
  int weekday;  // 0 = Sunday
};
std::optional<DayFields> dayFields(std::string_view value);

// Days in a month of a year (proleptic Gregorian).
int daysInMonth(long long year, int month);

}  // namespace vemo
