/*
 * Turns wall-clock strings into milliseconds since 1970-01-01, calculates there and writes strings
 * back. parseLocal and formatLocal are the two ends of that path, with daysFromCivil and
 * civilFromDays as the inverse pair beneath them. Parsing lets fields roll over, so validity is
 * tested by formatting the result and comparing it with the input. An unreadable value travels as
 * NaN until the calling function answers with its own failure value.
 */
#include "core/time/date_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vemo {
namespace {

// JavaScript's limit for a date; beyond it a value is "Invalid Date".
constexpr double kMaxMillis = 8.64e15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the bounds as well as the digits, so a true result is what allows numberAt to read the
// same range unchecked.
bool digitsAt(std::string_view text, std::size_t pos, std::size_t count) {
  if (pos + count > text.size()) return false;
  for (std::size_t i = pos; i < pos + count; ++i)
    if (!isDigit(text[i])) return false;
  return true;
}

int numberAt(std::string_view text, std::size_t pos, std::size_t count) {
  int n = 0;
  for (std::size_t i = pos; i < pos + count; ++i) n = n * 10 + (text[i] - '0');
  return n;
}

// Rounds towards minus infinity where C++ division rounds towards zero: -1 / 7 is 0, floorDiv(-1,
// 7) is -1. For positive b, a - q * b therefore stays within 0 to b - 1, which dates before 1970
// and months before January depend on.
long long floorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1–12).
long long daysFromCivil(long long y, long long m, long long d) {
  // Years are counted from March here, so January and February belong to the year before and the
  // leap day comes last.
  y -= m <= 2 ? 1 : 0;
  const long long era = floorDiv(y, 400);
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 2026-02-03: era 5, yoe 25, doy 339, doe 9470, result 20487.
  return era * 146097 + doe - 719468;
}

struct Civil {
  long long year;
  int month;
  int day;
};

// Undoes daysFromCivil step by step. Day 20487 gives era 5, doe 9470, yoe 25, doy 339 and mp 11,
// which is 3 February; the year gains 1 because January and February were counted with the year
// before.
Civil civilFromDays(long long z) {
  z += 719468;
  const long long era = floorDiv(z, 146097);
  const long long doe = z - era * 146097;
  // The corrections take out the leap days before dividing by 365; without them the last days of a
  // long era would be put in a later year.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long d = doy - (153 * mp + 2) / 5 + 1;
  const long long m = mp + (mp < 10 ? 3 : -9);
  return Civil{yoe + era * 400 + (m <= 2 ? 1 : 0), static_cast<int>(m), static_cast<int>(d)};
}

// Field values with rollover, as Date.UTC reads them.
double fieldsToMillis(long long y, long long mo, long long d, long long h, long long mi,
                      long long s) {
  // A zero-based month makes the carry a plain division: month 13 has index 12, so year + 1 and
  // January; month 0 has index -1, so December of the year before. The day is just added, so any
  // excess runs into the following months.
  const long long monthIndex = mo - 1;
  const long long year = y + floorDiv(monthIndex, 12);
  const long long month = monthIndex - floorDiv(monthIndex, 12) * 12 + 1;
  const long long days = daysFromCivil(year, month, 1) + d - 1;
  const double millis = static_cast<double>(days) * kMillisPerDay +
                        static_cast<double>(((h * 60 + mi) * 60 + s) * 1000);
  return std::fabs(millis) > kMaxMillis ? NAN : millis;
}

// Writes n ≥ 0 with leading zeros up to `width` digits at `at`; gives the end. Dates are
// written on every call that moves one, so no string is made for each field.
char* writePadded(char* at, long long n, int width) {
  char digits[20];
  int length = 0;
  // Digits come out lowest first and are copied in reverse below. The loop runs at least once so
  // that 0 still gives a digit.
  do {
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  for (int i = length; i < width; ++i) *at++ = '0';
  while (length > 0) *at++ = digits[--length];
  return at;
}

bool readable(double millis) { return !std::isnan(millis); }

}  // namespace

std::string makeDay(long long year, long long month, long long day) {
  // Like padStart on the decimal text: a minus sign counts towards the width.
  auto padded = [](long long n, std::size_t width) {
    std::string text = std::to_string(n);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
  };
  return padded(year, 4) + '-' + padded(month, 2) + '-' + padded(day, 2);
}

double parseLocal(std::string_view text) {
  // The size test must stand before text[4] and text[7] are read; digitsAt guards its own range.
  if (!digitsAt(text, 0, 4) || text.size() < 10 || text[4] != '-' || !digitsAt(text, 5, 2) ||
      text[7] != '-' || !digitsAt(text, 8, 2))
    return NAN;
  const int y = numberAt(text, 0, 4), mo = numberAt(text, 5, 2), d = numberAt(text, 8, 2);
  if (text.size() == 10) return fieldsToMillis(y, mo, d, 0, 0, 0);
  // Settling the length here makes the fixed positions below readable without further checks.
  if (text.size() != 16 && text.size() != 19) return NAN;
  if ((text[10] != 'T' && text[10] != ' ') || !digitsAt(text, 11, 2) || text[13] != ':' ||
      !digitsAt(text, 14, 2))
    return NAN;
  const int h = numberAt(text, 11, 2), mi = numberAt(text, 14, 2);
  int s = 0;
  if (text.size() == 19) {
    if (text[16] != ':' || !digitsAt(text, 17, 2)) return NAN;
    s = numberAt(text, 17, 2);
  }
  return fieldsToMillis(y, mo, d, h, mi, s);
}

std::string formatLocal(double millis) {
  if (!std::isfinite(millis) || std::fabs(millis) > kMaxMillis) return "";
  const auto whole = static_cast<long long>(std::trunc(millis));
  // Flooring keeps inDay from going negative: -1000 ms is day -1 with 86,399,000 ms left, so
  // 1969-12-31T23:59:59.
  const long long days = floorDiv(whole, 86'400'000);
  const long long inDay = whole - days * 86'400'000;
  const Civil c = civilFromDays(days);
  char out[40];
  char* at = out;
  if (c.year >= 0 && c.year <= 9999) {
    at = writePadded(at, c.year, 4);
  } else {
    *at++ = c.year < 0 ? '-' : '+';
    at = writePadded(at, c.year < 0 ? -c.year : c.year, 6);
  }
  *at++ = '-';
  at = writePadded(at, c.month, 2);
  *at++ = '-';
  at = writePadded(at, c.day, 2);
  *at++ = 'T';
  at = writePadded(at, inDay / 3'600'000, 2);
  *at++ = ':';
  at = writePadded(at, inDay / 60'000 % 60, 2);
  *at++ = ':';
  at = writePadded(at, inDay / 1000 % 60, 2);
  // A four-digit year fills exactly 19 characters. A signed six-digit year makes 22, and the cut
  // drops the seconds.
  return std::string(out, std::min<std::size_t>(static_cast<std::size_t>(at - out), 19));
}

bool isValidDay(std::string_view text) {
  if (text.size() != 10) return false;
  const double millis = parseLocal(text);
  // 2026-02-30 parses but formats as 2026-03-02, so the comparison fails. The temporary string
  // lives to the end of this expression, which is as long as the view into it is used.
  return readable(millis) && std::string_view(formatLocal(millis)).substr(0, 10) == text;
}

bool isValidRange(std::string_view start, std::string_view end) {
  auto readsBack = [](std::string_view value, double millis) {
    // Comparing at the value's own length lets a time without seconds pass.
    return readable(millis) && std::string_view(formatLocal(millis)).substr(0, value.size()) == value;
  };
  const double a = parseLocal(start), b = parseLocal(end);
  return readsBack(start, a) && readsBack(end, b) && b >= a;
}

std::string addDays(std::string_view value, long long n) {
  const double millis = parseLocal(value.substr(0, 10));
  if (!readable(millis)) return "";
  std::string day = formatLocal(millis + static_cast<double>(n) * kMillisPerDay);
  if (day.size() > 10) day.resize(10);
  return day;
}

std::string addMinutes(std::string_view value, double n) {
  const double millis = parseLocal(value);
  if (!readable(millis) || !std::isfinite(n)) return "";
  return formatLocal(millis + n * kMillisPerMinute);
}

long long daysBetween(std::string_view a, std::string_view b) {
  const double from = parseLocal(a.substr(0, 10)), to = parseLocal(b.substr(0, 10));
  if (!readable(from) || !readable(to)) return 0;
  return static_cast<long long>(std::floor((to - from) / kMillisPerDay + 0.5));
}

std::optional<DayFields> dayFields(std::string_view value) {
  const double millis = parseLocal(value.substr(0, 10));
  if (!readable(millis)) return std::nullopt;
  const auto days = static_cast<long long>(std::floor(millis / kMillisPerDay));
  const Civil c = civilFromDays(days);
  // 1970-01-01 was a Thursday.
  const auto weekday = static_cast<int>(days + 4 - floorDiv(days + 4, 7) * 7);
  // The fields describe the day after rollover: "2026-02-30" gives 2 March. Day 0 yields weekday
  // 4, and day -1 yields 3, a Wednesday.
  return DayFields{c.year, c.month, c.day, weekday};
}

int weekdayOf(std::string_view day) {
  auto f = dayFields(day);
  return f ? f->weekday : -1;
}

std::string weekStart(std::string_view day) {
  const int weekday = weekdayOf(day);
  if (weekday < 0) return "";
  // (weekday + 6) % 7 counts the days since Monday: Monday 1 gives 0, Sunday 0 gives 6.
  return addDays(day, -((weekday + 6) % 7));
}

std::string monthStart(std::string_view day) {
  auto f = dayFields(day);
  return f ? makeDay(f->year, f->month, 1) : "";
}

int daysInMonth(long long year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string addMonths(std::string_view day, long long n) {
  auto f = dayFields(day);
  // Far beyond any date JavaScript can hold; refusing keeps the index arithmetic exact.
  if (!f || n > 1'000'000'000 || n < -1'000'000'000) return "";
  // Months are numbered in one line from year 0. For 2026-03-31 and n = -1 the index is 24313,
  // which splits into year 2026 and month 2; the day is then clamped from 31 to 28.
  const long long index = f->year * 12 + (f->month - 1) + n;
  const long long year = floorDiv(index, 12);
  const auto month = static_cast<int>(index - year * 12 + 1);
  const std::string result = makeDay(year, month, std::min(f->day, daysInMonth(year, month)));
  // Years below 0 or above 9999 have no four-digit form, so they end here as an empty string.
  return isValidDay(result) ? result : "";
}

int minutesOf(std::string_view clock) {
  // Like Number() of each part of "HH:MM": leading digits only count when the part is all
  // digits; anything else counts 0.
  auto part = [](std::string_view text) {
    // At most six digits keeps both n and hours × 60 within int.
    if (text.empty() || text.size() > 6) return 0;
    int n = 0;
    for (char c : text) {
      if (!isDigit(c)) return 0;
      n = n * 10 + (c - '0');
    }
    return n;
  };
  const auto colon = clock.find(':');
  const std::string_view hours = clock.substr(0, colon);
  const std::string_view rest = colon == std::string_view::npos ? "" : clock.substr(colon + 1);
  // Text after a second colon is ignored, so "14:30:15" gives 870. Without any colon the whole
  // text counts as hours.
  return part(hours) * 60 + part(rest.substr(0, rest.find(':')));
}

std::string clockOf(double minutes) {
  // NaN is replaced first because it would pass through the clamp, and converting it to int is
  // undefined. Clamping before the conversion also brings infinities into range.
  double rounded = std::isnan(minutes) ? 0 : std::floor(minutes + 0.5);
  rounded = std::clamp(rounded, 0.0, 1439.0);
  const auto m = static_cast<int>(rounded);
  char out[5];
  // The + 1 leaves out[2] free for the colon. Both parts have at most two digits after the clamp,
  // so the five characters suffice.
  writePadded(writePadded(out, m / 60, 2) + 1, m % 60, 2);
  out[2] = ':';
  return std::string(out, 5);
}

}  // namespace vemo
