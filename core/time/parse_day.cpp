/*
 * Reads a typed day, month or clock and gives nothing when the text fits no accepted form. The
 * three parsers trim and lowercase first, then try their forms in turn. For numeric dates the work
 * is split: readNumericDate only takes the text apart, and resolveNumericDate chooses a missing
 * year and checks the calendar. Relative days and missing years are worked out from the day the
 * caller passes in, so nothing here reads a clock.
 */
#include "core/time/parse_day.hpp"

#include "core/time/date_values.hpp"
#include "core/time/date_words.hpp"
#include "core/time/typed_text.hpp"

#include <cstdlib>

namespace vemo {
namespace {

using typed::allDigits;
using typed::digitsValue;
using typed::isAsciiDigit;

using typed::skipBlanks;

// The numbers are as typed and may not form a real date; the year stays empty when none was typed.
struct DayMonthYear {
  int day, month;
  std::optional<int> year;
};

// D.[blanks]M[.][[blanks]YYYY], trying the longer month first as a regular expression would.
std::optional<DayMonthYear> readNumericDate(std::string_view t) {
  std::size_t dayLength = 0;
  while (dayLength < t.size() && isAsciiDigit(t[dayLength])) ++dayLength;
  if (dayLength < 1 || dayLength > 2 || dayLength >= t.size() || t[dayLength] != '.')
    return std::nullopt;
  const std::size_t monthStart = skipBlanks(t, dayLength + 1);
  // The split counts only if the rest fits too. In "3.22026" month 22 would leave "026", which
  // isn't a four-digit year, so the second pass reads month 2 and year 2026.
  for (std::size_t monthLength : {2u, 1u}) {
    if (monthStart + monthLength > t.size() ||
        !allDigits(t.substr(monthStart, monthLength)))
      continue;
    std::size_t pos = monthStart + monthLength;
    if (pos < t.size() && t[pos] == '.') ++pos;
    DayMonthYear r{digitsValue(t.substr(0, dayLength)),
                   digitsValue(t.substr(monthStart, monthLength)), std::nullopt};
    if (pos == t.size()) return r;
    const std::string_view year = t.substr(skipBlanks(t, pos));
    if (year.size() == 4 && allDigits(year)) {
      r.year = digitsValue(year);
      return r;
    }
  }
  return std::nullopt;
}

// Composes the text first and lets isValidDay decide, so 30. 2. gives nothing.
std::optional<std::string> validDay(long long year, int month, int day) {
  std::string text = makeDay(year, month, day);
  if (!isValidDay(text)) return std::nullopt;
  return text;
}

std::optional<std::string> resolveNumericDate(const DayMonthYear& d, std::string_view today,
                                              std::optional<std::string_view> near) {
  if (d.year) return validDay(*d.year, d.month, d.day);
  if (near) {
    auto nearFields = dayFields(*near);
    if (!nearFields) return std::nullopt;
    std::optional<std::string> best;
    long long bestDistance = 0;
    // The closest of three years wins. Near 2026-01-02, "30. 12." is 362 days away in 2026 but 3
    // days away in 2025, so it reads as 2025-12-30.
    for (long long year : {nearFields->year, nearFields->year - 1, nearFields->year + 1}) {
      auto candidate = validDay(year, d.month, d.day);
      // A 29 February exists only in leap years, so near a day in 2027 just the 2028 candidate
      // remains.
      if (!candidate) continue;
      const long long distance = std::llabs(daysBetween(*near, *candidate));
      // The strict comparison keeps the earlier candidate on a tie, and the year of the near day
      // is tried first.
      if (!best || distance < bestDistance) {
        best = candidate;
        bestDistance = distance;
      }
    }
    return best;
  }
  auto todayFields = dayFields(today);
  if (!todayFields) return std::nullopt;
  auto thisYear = validDay(todayFields->year, d.month, d.day);
  if (!thisYear) return std::nullopt;
  // Without a near day the date isn't placed in the past: today itself still counts, while "2. 2."
  // typed on 2026-02-03 becomes 2027-02-02.
  if (*thisYear >= today.substr(0, 10)) return thisYear;
  return validDay(todayFields->year + 1, d.month, d.day);
}

}  // namespace

std::optional<std::string> parseDay(std::string_view text, std::string_view today,
                                    std::optional<std::string_view> near) {
  const std::string t = typed::lower(typed::trim(text));
  if (t.empty() || !dayFields(today)) return std::nullopt;
  if (t == "today" || t == "danes" || t == "tod") return std::string(today.substr(0, 10));
  if (t == "tomorrow" || t == "jutri" || t == "tmr" || t == "tom") return addDays(today, 1);
  if (t == "yesterday" || t == "včeraj") return addDays(today, -1);
  const std::string words = typed::collapseBlanks(t);
  if (words == "next week") return addDays(weekStart(today), 7);
  if (words == "weekend" || words == "this weekend") {
    const int weekday = weekdayOf(today);
    // During a weekend this is today; on other days it is the coming Saturday, so Tuesday (2) adds
    // 4.
    return weekday == 0 || weekday == 6 ? std::string(today.substr(0, 10))
                                        : addDays(today, 6 - weekday);
  }
  // The result lies 1 to 7 days ahead, so today's own weekday means a week from now. Adding 6
  // keeps the remainder from going negative: from Tuesday (2), Friday (5) gives 9 % 7 + 1 = 3.
  if (auto weekday = weekdayWord(t)) return addDays(today, (*weekday - weekdayOf(today) + 6) % 7 + 1);
  if (t[0] == '+') {
    std::size_t n = 1;
    while (n < t.size() && isAsciiDigit(t[n])) ++n;
    const std::size_t unit = skipBlanks(t, n);
    // n also counts the plus sign, so 2 to 4 means one to three digits. The unit has to be the
    // last character: "+2w" adds 14 days, and "+2" alone is refused.
    if (n >= 2 && n <= 4 && unit + 1 == t.size() && (t[unit] == 'd' || t[unit] == 'w')) {
      const int count = digitsValue(std::string_view(t).substr(1, n - 1));
      return addDays(today, t[unit] == 'w' ? 7 * count : count);
    }
    return std::nullopt;
  }
  if (t.size() == 10 && t[4] == '-' && t[7] == '-' && allDigits(std::string_view(t).substr(0, 4)) &&
      allDigits(std::string_view(t).substr(5, 2)) && allDigits(std::string_view(t).substr(8, 2)))
    return isValidDay(t) ? std::optional<std::string>(t) : std::nullopt;
  if (auto date = readNumericDate(t)) return resolveNumericDate(*date, today, near);
  return std::nullopt;
}

std::optional<std::string> parseMonth(std::string_view text, std::string_view ref) {
  const std::string t = typed::collapseBlanks(typed::lower(typed::trim(text)));
  const std::string_view v = t;
  int month = 0;
  std::optional<int> year;
  auto digitsAt = [&](std::size_t pos, std::size_t length) {
    return pos + length <= v.size() && allDigits(v.substr(pos, length));
  };
  // The month may have one or two digits, so "2026-3" is read like "2026-03".
  if (v.size() >= 6 && v.size() <= 7 && digitsAt(0, 4) && v[4] == '-' && digitsAt(5, v.size() - 5)) {
    year = digitsValue(v.substr(0, 4));
    month = digitsValue(v.substr(5));
  } else if (std::size_t n = v.find_first_not_of("0123456789"); n >= 1 && n <= 2 && n != std::string_view::npos) {
    // M[.] alone, or M[ ][./][ ]YYYY
    std::size_t pos = n;
    std::string_view rest = v.substr(pos);
    if (rest == ".") {
      month = digitsValue(v.substr(0, n));
    } else {
      // A full stop or slash is required before the year, with at most one blank on either side:
      // "2 / 2026" is read and "2 2026" is refused.
      if (pos < v.size() && v[pos] == ' ') ++pos;
      if (pos >= v.size() || (v[pos] != '.' && v[pos] != '/')) return std::nullopt;
      ++pos;
      if (pos < v.size() && v[pos] == ' ') ++pos;
      if (v.size() - pos != 4 || !digitsAt(pos, 4)) return std::nullopt;
      month = digitsValue(v.substr(0, n));
      year = digitsValue(v.substr(pos));
    }
  } else if (allDigits(v) && v.size() <= 2) {
    month = digitsValue(v);
  } else {
    // A month word, an optional full stop, an optional blank and an optional year.
    std::size_t end = 0;
    while (end < v.size() && v[end] != '.' && v[end] != ' ' && !isAsciiDigit(v[end])) ++end;
    // A digit ends the word as well, so a year may follow it directly.
    auto word = monthWord(v.substr(0, end));
    if (!word) return std::nullopt;
    std::size_t pos = end;
    if (pos < v.size() && v[pos] == '.') ++pos;
    if (pos < v.size() && v[pos] == ' ') ++pos;
    if (pos < v.size()) {
      if (v.size() - pos != 4 || !digitsAt(pos, 4)) return std::nullopt;
      year = digitsValue(v.substr(pos));
    }
    month = *word;
  }
  // Catches numbers such as 0 or 13, which the digit forms above let through.
  if (month < 1 || month > 12) return std::nullopt;
  auto refFields = dayFields(ref);
  if (!refFields) return std::nullopt;
  if (!year) {
    // This year unless the month lies beyond next month; then last year.
    const std::string candidate = makeDay(refFields->year, month, 1).substr(0, 7);
    // The texts are YYYY-MM, so comparing them compares months. With a reference in February 2026
    // the limit is 2026-03: March stays in 2026 and April becomes 2025-04.
    const std::string limit = addMonths(monthStart(ref), 1).substr(0, 7);
    year = static_cast<int>(candidate <= limit ? refFields->year : refFields->year - 1);
  }
  return makeDay(*year, month, 1).substr(0, 7);
}

std::optional<std::string> parseClock(std::string_view text) {
  const std::string t = typed::lower(typed::trim(text));
  const std::string_view v = t;
  std::size_t n = 0;
  while (n < v.size() && isAsciiDigit(v[n])) ++n;
  // Text without a leading digit is refused here, and so is an hour of three or more digits.
  if (n < 1 || n > 2) return std::nullopt;
  int minutes = 0;
  // A full hour needs its "h", as in "7h"; a bare "7" matches neither form and is refused.
  if (v.substr(n) == "h") {
    minutes = 0;
  } else if (v.size() == n + 3 && (v[n] == ':' || v[n] == '.') && allDigits(v.substr(n + 1, 2))) {
    minutes = digitsValue(v.substr(n + 1, 2));
  } else {
    return std::nullopt;
  }
  const int hours = digitsValue(v.substr(0, n));
  if (hours > 23 || minutes > 59) return std::nullopt;
  // The clock goes on as minutes since midnight, so "7.30" becomes 450.
  return clockOf(hours * 60 + minutes);
}

}  // namespace vemo
