/*
 * Checks the month grid's date range and its cut-off per day, using the default catalog and events
 * made in memory.
 */
#include "core/calendar/month_cells.hpp"

#include "core/calendar/calendar_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar::event;

TEST(MonthCells, SixWeeksFromTheMondayOnOrBeforeTheFirst) {
  // June 2026 begins on a Monday, February 2026 on a Sunday.
  auto june = monthCells({}, defaultCatalog(), "2026-06", 3);
  ASSERT_EQ(june.size(), 42u);
  EXPECT_EQ(june.front().date, "2026-06-01");
  EXPECT_EQ(june.back().date, "2026-07-12");
  auto february = monthCells({}, defaultCatalog(), "2026-02", 3);
  // A Sunday is the last day of its week, so the grid opens six days before 1 February.
  EXPECT_EQ(february.front().date, "2026-01-26");
  EXPECT_FALSE(february.front().inMonth);
  // 26 January plus 6 days is 1 February, the first cell inside the month.
  EXPECT_TRUE(february[6].inMonth);
  EXPECT_EQ(february.back().date, "2026-03-08");  // a Sunday
  EXPECT_TRUE(monthCells({}, defaultCatalog(), "2026-13", 3).empty());
}

TEST(MonthCells, ShowsTheFirstEntriesAndCountsTheRest) {
  std::vector<RecordPtr> records;
  // Five half-hour events on one day, starting at 10:00, 11:00 and so on up to 14:00.
  for (int i = 0; i < 5; ++i)
    records.push_back(event("item:e" + std::to_string(i), "Event " + std::to_string(i),
                            "2026-02-10T1" + std::to_string(i) + ":00:00", "2026-02-10T1" + std::to_string(i) + ":30:00"));
  auto views = eventViewsOf(records);
  auto cells = monthCells(views, defaultCatalog(), "2026-02", 3);
  const auto& cell = cells[15];  // 2026-01-26 + 15 days
  ASSERT_EQ(cell.date, "2026-02-10");
  ASSERT_EQ(cell.items.size(), 3u);
  EXPECT_EQ(cell.items[0].title, "Event 0");
  EXPECT_EQ(cell.more, 2u);
  // One more shown means one fewer counted: 5 - 4 = 1.
  EXPECT_EQ(monthCells(views, defaultCatalog(), "2026-02", 4)[15].more, 1u);
  // Five entries on one day still give that day once.
  EXPECT_EQ(daysWithEntries(views, defaultCatalog(), "2026-02-09", "2026-02-15"),
            (std::vector<std::string>{"2026-02-10"}));
}

}  // namespace
}  // namespace vemo
