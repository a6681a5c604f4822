#pragma once
// The month grid: 42 cells (six weeks from the Monday on or before the first of the month),
// each with its first few day entries and the count of the rest.
//
//   monthCells(events, catalog, "2026-06", 3)   // June 2026 starts on a Monday:
//   cells[0].date == "2026-06-01", cells[41].date == "2026-07-12" (a Sunday)
//
// `daysWithEntries` marks the days of a range that have any entry (the phone week strip).
#include "core/calendar/timeline.hpp"

#include <boost/json/object.hpp>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

inline constexpr int kMonthCellCount = 42;

struct MonthCell {
  std::string date;
  bool inMonth = false;
  std::vector<DayEntry> items;  // the first `limit` entries in day-entry order
  std::size_t more = 0;         // further entries that day
};

// Empty when the month key is not a valid YYYY-MM.
std::vector<MonthCell> monthCells(std::span<const EventView> events, const CalendarCatalog& catalog,
                                  std::string_view monthKey, std::size_t limit);
std::vector<MonthCell> monthCells(const VaultState& state, std::string_view monthKey, std::size_t limit);

// The days from `from` to `to` that have at least one entry, in order.
std::vector<std::string> daysWithEntries(std::span<const EventView> events, const CalendarCatalog& catalog,
                                         std::string_view from, std::string_view to);

boost::json::object toJson(const MonthCell& cell);

}  // namespace vemo
