/*
 * Checks the plan view's date functions against fixed days, with no clock involved. One table
 * drives route, step, title and range for all three views. Separate checks cover the choice of
 * anchor, the lists of days, whether today falls in a period, and weekends.
 */
#include "core/calendar/plan_period.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(PlanPeriod, Anchor) {
  EXPECT_EQ(planAnchor("week", std::nullopt, "2026-02-04"), "2026-02-04");
  // Today lies in the named month, so it wins over the first day; in the next check it does not.
  EXPECT_EQ(planAnchor("month", "2026-02", "2026-02-17"), "2026-02-17");
  EXPECT_EQ(planAnchor("month", "2026-02", "2026-05-10"), "2026-02-01");
  EXPECT_EQ(planAnchor("day", "2026-02-05", "2026-05-10"), "2026-02-05");
}

TEST(PlanPeriod, RoutesStepsTitlesAndRanges) {
  struct Case {
    const char* view;
    const char* anchor;
    const char* route;
    const char* next;
    const char* previous;
    const char* title;
    const char* first;
    const char* last;
  };
  // The month rows sit on edges: 31 January has no counterpart in February, stepping back from
  // January crosses the year, and February 2024 has 29 days.
  for (const auto& c : std::initializer_list<Case>{
           {"day", "2026-02-04", "#/calendar/day/2026-02-04", "2026-02-05", "2026-02-03", "Wed 4. 2. 2026",
            "2026-02-04", "2026-02-04"},
           {"week", "2026-02-04", "#/calendar/week/2026-02-04", "2026-02-11", "2026-01-28", "2.–8. 2. 2026",
            "2026-02-02", "2026-02-08"},
           {"month", "2026-01-31", "#/calendar/month/2026-01", "2026-02-01", "2025-12-01", "January 2026",
            "2026-01-01", "2026-01-31"},
           {"month", "2024-02-10", "#/calendar/month/2024-02", "2024-03-01", "2024-01-01", "February 2024",
            "2024-02-01", "2024-02-29"},
       }) {
    // Names the row in a failure message, since all rows run through the same checks.
    SCOPED_TRACE(std::string(c.view) + " " + c.anchor);
    EXPECT_EQ(planRoute(c.view, c.anchor), c.route);
    EXPECT_EQ(planStep(c.view, c.anchor, 1), c.next);
    EXPECT_EQ(planStep(c.view, c.anchor, -1), c.previous);
    EXPECT_EQ(periodTitle(c.view, c.anchor), c.title);
    auto range = periodRange(c.view, c.anchor);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);
  }
}

TEST(PlanPeriod, DaysCurrentPeriodAndWeekends) {
  EXPECT_EQ(periodDays("day", "2026-02-04"), (std::vector<std::string>{"2026-02-04"}));
  // The month view also gets seven days; 8 February is a Sunday, so its week began on the 2nd.
  auto week = periodDays("month", "2026-02-08");
  ASSERT_EQ(week.size(), 7u);
  EXPECT_EQ(week.front(), "2026-02-02");
  EXPECT_EQ(week.back(), "2026-02-08");
  // Monday and Sunday of one week match, while the Monday after them starts a new period.
  EXPECT_TRUE(isCurrentPeriod("week", "2026-02-02", "2026-02-08"));
  EXPECT_FALSE(isCurrentPeriod("week", "2026-02-02", "2026-02-09"));
  EXPECT_TRUE(isCurrentPeriod("month", "2026-02-01", "2026-02-28"));
  EXPECT_FALSE(isCurrentPeriod("day", "2026-02-01", "2026-02-02"));
  EXPECT_TRUE(isWeekend("2026-02-07"));
  EXPECT_TRUE(isWeekend("2026-02-08"));
  EXPECT_FALSE(isWeekend("2026-02-09"));
}

}  // namespace
}  // namespace vemo
