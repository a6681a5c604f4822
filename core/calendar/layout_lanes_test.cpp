/*
 * Checks layoutLanes by laying out timed entries of one day and comparing the order, minutes from
 * midnight and lanes of the result with hand-worked values.
 */
#include "core/calendar/layout_lanes.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

DayEntry timed(std::string id, std::string start, std::string end) {
  DayEntry e;
  e.id = std::move(id);
  e.date = "2026-02-03";
  e.start = std::move(start);
  e.end = std::move(end);
  return e;
}

struct Placement {
  std::string id;
  int top, height, lane, lanes;
  bool operator==(const Placement&) const = default;
};

std::vector<Placement> place(const std::vector<DayEntry>& entries) {
  std::vector<Placement> out;
  for (const auto& b : layoutLanes(entries)) out.push_back({b.item.id, b.top, b.height, b.lane, b.lanes});
  return out;
}

// c starts at 600, just as a ends, so it reuses lane 0; it still overlaps b (570–630), so all
// three count 2 lanes. d starts when c ends and opens a new cluster with 1 lane.
TEST(LayoutLanes, OverlapsShareLanesWithinAClusterOnly) {
  EXPECT_EQ(place({timed("a", "09:00", "10:00"), timed("b", "09:30", "10:30"), timed("c", "10:00", "11:00"),
                   timed("d", "11:00", "12:00")}),
            (std::vector<Placement>{{"a", 540, 60, 0, 2}, {"b", 570, 60, 1, 2}, {"c", 600, 60, 0, 2},
                                    {"d", 660, 60, 0, 1}}));
}

// Five minutes are drawn as 15. On equal starts the longer entry takes lane 0, and 24:00 counts as
// 1440, giving 1440 - 1320 = 120.
TEST(LayoutLanes, ShortEventsTakeFifteenMinutesAndLongerOnesComeFirst) {
  EXPECT_EQ(place({timed("short", "10:00", "10:05"), timed("long", "10:00", "12:00"), timed("late", "22:00", "24:00")}),
            (std::vector<Placement>{{"long", 600, 120, 0, 2}, {"short", 600, 15, 1, 2}, {"late", 1320, 120, 0, 1}}));
  // An entry given no start or end gets no block.
  DayEntry allDay;
  allDay.id = "x";
  EXPECT_TRUE(layoutLanes(std::vector<DayEntry>{allDay}).empty());
}

}  // namespace
}  // namespace vemo
