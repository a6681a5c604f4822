/*
 * Works out what the plan view needs from a view name and an anchor day: route, step, title, days
 * and range. viewOf maps the name to one of three cases, and the functions that take a view branch
 * on it. planAnchor picks a day that can serve as the anchor for the others. No state is shared,
 * and today is passed in by the caller, so results depend only on the arguments.
 */
#include "core/calendar/plan_period.hpp"

#include "core/time/date_values.hpp"
#include "core/time/labels.hpp"

namespace vemo {
namespace {

enum class View { kDay, kWeek, kMonth };

View viewOf(std::string_view view) {
  if (view == "day") return View::kDay;
  if (view == "month") return View::kMonth;
  return View::kWeek;
}

// Cuts a day such as 2026-02-17 to 2026-02; a month key passes through unchanged.
std::string_view monthKeyOf(std::string_view value) { return value.substr(0, std::min<std::size_t>(7, value.size())); }

}  // namespace

std::string planAnchor(std::string_view view, std::optional<std::string_view> date, std::string_view today) {
  if (!date) return std::string(today);
  if (viewOf(view) == View::kMonth) {
    // Comparing keys lets a bare month match a full day: 2026-02 with today 2026-02-17 keeps the
    // 17th.
    if (monthKeyOf(today) == monthKeyOf(*date)) return std::string(today);
    return std::string(monthKeyOf(*date)) + "-01";
  }
  return std::string(*date);
}

std::string planRoute(std::string_view view, std::string_view day) {
  std::string route = "#/calendar/";
  // The name is written as given, so an unknown one stays in the route while the last part takes
  // the week form, a full day.
  route += view;
  route += '/';
  route += viewOf(view) == View::kMonth ? monthKeyOf(day) : day;
  return route;
}

std::string planStep(std::string_view view, std::string_view anchor, long long n) {
  switch (viewOf(view)) {
    case View::kDay: return addDays(anchor, n);
    case View::kWeek: return addDays(anchor, 7 * n);
    // Going to the first before stepping avoids days the target month lacks: from 31 January one
    // step leads to 1 February.
    case View::kMonth: return addMonths(monthStart(anchor), n);
  }
  return std::string(anchor);
}

std::string periodTitle(std::string_view view, std::string_view anchor) {
  switch (viewOf(view)) {
    case View::kDay: return weekdayDayLabel(anchor);
    case View::kWeek: {
      std::string monday = weekStart(anchor);
      return rangeLabel(monday, addDays(monday, 6));
    }
    case View::kMonth: {
      auto fields = dayFields(anchor);
      // An anchor that does not read as a day gives an empty title.
      if (!fields) return "";
      return std::string(fullMonthName(fields->month)) + " " + std::to_string(fields->year);
    }
  }
  return "";
}

std::vector<std::string> periodDays(std::string_view view, std::string_view anchor) {
  if (viewOf(view) == View::kDay) return {std::string(anchor)};
  std::vector<std::string> days;
  std::string monday = weekStart(anchor);
  // Without a Monday there is nothing to count from, so the list stays empty instead of getting
  // seven entries.
  if (monday.empty()) return days;
  for (int i = 0; i < 7; ++i) days.push_back(addDays(monday, i));
  return days;
}

bool isCurrentPeriod(std::string_view view, std::string_view anchor, std::string_view today) {
  switch (viewOf(view)) {
    // Only the first ten characters count, so a time after the date is ignored.
    case View::kDay: return anchor.substr(0, 10) == today.substr(0, 10);
    case View::kWeek: return weekStart(anchor) == weekStart(today);
    case View::kMonth: return monthKeyOf(anchor) == monthKeyOf(today);
  }
  return false;
}

bool isWeekend(std::string_view day) {
  const int weekday = weekdayOf(day);
  // Weekdays count from Sunday = 0, so 6 is Saturday.
  return weekday == 0 || weekday == 6;
}

DayRange periodRange(std::string_view view, std::string_view anchor) {
  switch (viewOf(view)) {
    case View::kDay: return {std::string(anchor), std::string(anchor)};
    case View::kWeek: {
      std::string monday = weekStart(anchor);
      return {monday, addDays(monday, 6)};
    }
    case View::kMonth: {
      std::string first = monthStart(anchor);
      // The day before the next month's first fits any month length: for February 2024, 1 March
      // minus one day is the 29th.
      return {first, addDays(addMonths(first, 1), -1)};
    }
  }
  return {};
}

}  // namespace vemo
