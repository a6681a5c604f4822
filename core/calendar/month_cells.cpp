/*
 * Builds the month grid from one timeline query over all 42 days. The entries are grouped by date,
 * and each cell then sorts its group, keeps the first few and counts the rest. The state overload
 * gathers the event views and the catalog and calls the main one, while daysWithEntries uses the
 * same timeline only to learn which dates occur.
 */
#include "core/calendar/month_cells.hpp"

#include "core/time/date_values.hpp"

#include <map>
#include <set>

namespace vemo {

std::vector<MonthCell> monthCells(std::span<const EventView> events, const CalendarCatalog& catalog,
                                  std::string_view monthKey, std::size_t limit) {
  std::vector<MonthCell> cells;
  const std::string firstOfMonth = std::string(monthKey) + "-01";
  // 2026-13 has the right length but gives no valid first day, so the result is empty.
  if (monthKey.size() != 7 || !isValidDay(firstOfMonth)) return cells;
  const std::string first = weekStart(firstOfMonth);
  // Both ends are shown, so the last cell is 41 days after the first.
  const std::string last = addDays(first, kMonthCellCount - 1);
  std::map<std::string, std::vector<DayEntry>, std::less<>> byDay;
  for (auto& entry : calendarTimeline(events, catalog, first, last)) {
    auto& list = byDay[entry.date];
    list.push_back(std::move(entry));
  }
  cells.reserve(kMonthCellCount);
  for (int i = 0; i < kMonthCellCount; ++i) {
    MonthCell cell;
    cell.date = addDays(first, i);
    cell.inMonth = cell.date.compare(0, 7, monthKey) == 0;
    if (auto it = byDay.find(cell.date); it != byDay.end()) {
      auto& entries = it->second;
      // Sort before cutting, or the kept entries would not be the day's first ones. With 5 entries
      // and a limit of 3, shown is 3 and more is 2, which must be worked out before resize shrinks
      // the list.
      sortDayEntries(entries);
      const std::size_t shown = std::min(limit, entries.size());
      cell.more = entries.size() - shown;
      entries.resize(shown);
      cell.items = std::move(entries);
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

std::vector<MonthCell> monthCells(const VaultState& state, std::string_view monthKey, std::size_t limit) {
  return monthCells(eventViews(state), calendarCatalog(state), monthKey, limit);
}

std::vector<std::string> daysWithEntries(std::span<const EventView> events, const CalendarCatalog& catalog,
                                         std::string_view from, std::string_view to) {
  // The set drops repeated dates, and YYYY-MM-DD text sorts in date order.
  std::set<std::string> days;
  for (auto& entry : calendarTimeline(events, catalog, from, to)) days.insert(std::move(entry.date));
  return {days.begin(), days.end()};
}

boost::json::object toJson(const MonthCell& cell) {
  boost::json::array items;
  for (const auto& e : cell.items) items.push_back(toJson(e));
  return boost::json::object{{"date", cell.date}, {"inMonth", cell.inMonth}, {"items", std::move(items)},
                             {"more", cell.more}};
}

}  // namespace vemo
