/*
 * Turns days, ranges and event times into display text. The labels read their days into fields,
 * join numbers and names from fixed tables, and add the year only when it differs from the
 * reference day's. Larger labels are built from smaller ones: eventWhenLabel chooses between
 * rangeLabel and weekdayDayLabel, and spanDaysLabel puts a day count after spanLabel. Unreadable
 * days mostly end as an empty string, which spanDaysLabel tests for before it counts.
 */
#include "core/time/labels.hpp"

#include "core/time/date_values.hpp"

#include <array>

namespace vemo {
namespace {

// The weekday number is the index, with Sunday at 0, so the order of both weekday tables is fixed.
constexpr std::array<std::string_view, 7> kShortWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                            "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> kFullWeekdays = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kShortMonths = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 12> kFullMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// An index outside the table gives an empty name instead of a read past the end. The index is
// signed because month 0 arrives here as -1.
template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& names, long long index) {
  return index >= 0 && index < static_cast<long long>(N) ? names[static_cast<std::size_t>(index)]
                                                         : std::string_view();
}

std::string num(long long n) { return std::to_string(n); }

// A missing or unreadable reference counts as another year, so the label then shows its year.
bool sameYear(const DayFields& day, OptionalRef ref) {
  if (!ref) return false;
  auto r = dayFields(*ref);
  return r && r->year == day.year;
}

// "D. M." without the year.
std::string dayMonth(const DayFields& f) { return num(f.day) + ". " + num(f.month) + "."; }

// Days from today to day, when both read.
std::optional<long long> daysAhead(std::string_view today, std::string_view day) {
  if (!dayFields(today) || !dayFields(day)) return std::nullopt;
  return daysBetween(today, day);
}

// A value without a clock, such as a bare day, reads as midnight.
std::string clockPart(std::string_view value) {
  return value.size() >= 16 ? std::string(value.substr(11, 5)) : std::string("00:00");
}

}  // namespace

std::string_view shortWeekdayName(int weekday) { return pick(kShortWeekdays, weekday); }
std::string_view fullWeekdayName(int weekday) { return pick(kFullWeekdays, weekday); }
std::string_view shortMonthName(int month) { return pick(kShortMonths, month - 1); }
std::string_view fullMonthName(int month) { return pick(kFullMonths, month - 1); }

std::string dayLabel(std::string_view day, OptionalRef ref) {
  auto f = dayFields(day);
  if (!f) return "";
  return sameYear(*f, ref) ? dayMonth(*f) : dayMonth(*f) + " " + num(f->year);
}

std::string weekdayDayLabel(std::string_view day, OptionalRef ref) {
  auto f = dayFields(day);
  if (!f) return "";
  return std::string(shortWeekdayName(f->weekday)) + " " + dayLabel(day, ref);
}

std::string rangeLabel(std::string_view first, std::string_view last, OptionalRef ref) {
  auto a = dayFields(first), b = dayFields(last);
  if (!a || !b) return "";
  // Across years both ends carry their own year, whatever the reference is.
  if (a->year != b->year) return dayLabel(first) + "–" + dayLabel(last);
  // Within one month the first day drops its month, as in "3.–5. 2.".
  std::string label = a->month == b->month ? num(a->day) + ".–" + dayMonth(*b)
                                           : dayMonth(*a) + "–" + dayMonth(*b);
  if (!sameYear(*a, ref)) label += " " + num(a->year);
  return label;
}

std::string relativeLabel(OptionalRef day, OptionalRef time, std::string_view today) {
  const std::string clock = time ? std::string(*time) : std::string();
  if (!day || day->empty()) return clock;
  std::string label;
  // Here -1 stands for an unreadable day as well as for yesterday, and both go to the last branch.
  // Bare weekdays stop at 6 days because the 7th has the same weekday as today.
  const long long ahead = daysAhead(today, *day).value_or(-1);
  if (ahead == 0) {
    label = "Today";
  } else if (ahead == 1) {
    label = "Tomorrow";
  } else if (ahead >= 2 && ahead <= 6) {
    label = std::string(shortWeekdayName(weekdayOf(*day)));
  } else {
    label = weekdayDayLabel(*day, today);
  }
  if (!clock.empty()) label += " " + clock;
  return label;
}

std::string relativeDay(std::string_view day, std::string_view today) {
  const auto ahead = daysAhead(today, day);
  // An empty optional equals neither 0 nor 1, so unreadable days fall through to the plain label.
  if (ahead == 0) return "today";
  if (ahead == 1) return "tomorrow";
  return weekdayDayLabel(day, today);
}

std::string monthLabel(std::string_view day, OptionalRef ref) {
  auto f = dayFields(day);
  if (!f) return "";
  std::string label(shortMonthName(f->month));
  if (!sameYear(*f, ref)) label += " " + num(f->year);
  return label;
}

std::string shortDayLabel(std::string_view day) {
  auto f = dayFields(day);
  if (!f) return "";
  return std::string(shortWeekdayName(f->weekday)) + " " + num(f->day) + " " +
         std::string(shortMonthName(f->month));
}

std::string longDayLabel(std::string_view day) {
  auto f = dayFields(day);
  if (!f) return "";
  return std::string(fullWeekdayName(f->weekday)) + ", " + num(f->day) + " " +
         std::string(fullMonthName(f->month)) + " " + num(f->year);
}

std::string spanLabel(std::string_view first, std::string_view last, std::string_view ref) {
  // Only the first 10 characters count, so two times on one day are a single day.
  if (first.substr(0, 10) == last.substr(0, 10)) return relativeDay(first, ref);
  auto a = dayFields(first), b = dayFields(last);
  if (!a || !b) return "";
  const std::string from(shortWeekdayName(a->weekday)), to(shortWeekdayName(b->weekday));
  std::string label = a->year == b->year && a->month == b->month
                          ? from + " " + num(a->day) + ".–" + to + " " + dayMonth(*b)
                          : from + " " + dayMonth(*a) + "–" + to + " " + dayMonth(*b);
  // The year is written once, at the end, and is the last day's: "Wed 30. 12.–Sat 2. 1. 2027".
  if (!sameYear(*a, ref) || !sameYear(*b, ref)) label += " " + num(b->year);
  return label;
}

std::string spanDaysLabel(std::string_view first, std::string_view last, std::string_view ref) {
  // One day is handled here because spanLabel would call it "today" or "tomorrow" instead of
  // naming the date.
  const bool oneDay = first.substr(0, 10) == last.substr(0, 10);
  const std::string span = oneDay ? weekdayDayLabel(first, ref) : spanLabel(first, last, ref);
  if (span.empty()) return "";
  // Both ends count, so the 3rd to the 5th is a difference of 2 and 3 days.
  const long long days = daysBetween(first, last) + 1;
  return span + " · " + num(days) + (days == 1 ? " day" : " days");
}

std::string eventWhenLabel(const EventTime& time, std::string_view ref) {
  const std::string_view startDay = std::string_view(time.start).substr(0, 10);
  if (time.allDay) {
    // The stored end is exclusive: an end of 2026-02-06 makes the 5th the last day shown.
    const std::string last = addDays(time.end, -1);
    // Comparing the texts compares the dates, since year, month and day have fixed widths. An
    // event of one day has its last day equal to its start and takes the weekday form.
    const std::string when = last > startDay ? rangeLabel(startDay, last, ref)
                                             : weekdayDayLabel(startDay, ref);
    return when + " · All day";
  }
  const std::string_view endDay = std::string_view(time.end).substr(0, 10);
  // On one day the date is written once before both clocks. Otherwise each clock follows its own
  // day, and the dash gets blanks around it.
  if (startDay == endDay)
    return weekdayDayLabel(startDay, ref) + " · " + clockPart(time.start) + "–" +
           clockPart(time.end);
  return weekdayDayLabel(startDay, ref) + " " + clockPart(time.start) + " – " +
         weekdayDayLabel(endDay, ref) + " " + clockPart(time.end);
}

}  // namespace vemo
