#pragma once
// The periods the plan view shows: a day, a week (Monday to Sunday) or a month.
//
//   planAnchor("month", "2026-02", "2026-05-10")   == "2026-02-01"
//   planRoute("week", "2026-02-04")                 == "#/calendar/week/2026-02-04"
//   planStep("month", "2026-01-31", 1)              == "2026-02-01"
//   periodTitle("week", "2026-02-04")               == "2.–8. 2. 2026"
//
// A view name other than day, week or month is read as week.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

// No parameter: today; month view: today when it lies in the named month, else the month's
// first day; otherwise the parameter.
std::string planAnchor(std::string_view view, std::optional<std::string_view> date, std::string_view today);
std::string planRoute(std::string_view view, std::string_view day);
std::string planStep(std::string_view view, std::string_view anchor, long long n);
std::string periodTitle(std::string_view view, std::string_view anchor);
// Day: the anchor; week and month: Monday to Sunday of the anchor's week.
std::vector<std::string> periodDays(std::string_view view, std::string_view anchor);
bool isCurrentPeriod(std::string_view view, std::string_view anchor, std::string_view today);
bool isWeekend(std::string_view day);

struct DayRange {
  std::string first;
  std::string last;
};
// Day: the day; week: Monday to Sunday; month: its first to its last day.
DayRange periodRange(std::string_view view, std::string_view anchor);

}  // namespace vemo
