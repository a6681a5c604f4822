/*
 * Pins the text forms that building, moving and converting an event give, with fixed dates and no
 * shared state. The refusal table follows the order of the checks: days first, then clocks, then
 * the order of start and end. The move and conversion cases also carry a location or uid, to show
 * that fields outside the time survive.
 */
#include "core/time/event_time.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(BuildEventTime, MakesAllDayAndTimedValues) {
  auto allDay = buildEventTime("2026-02-03", "2026-02-04", true, "", "");
  ASSERT_TRUE(allDay.ok());
  EXPECT_EQ(allDay.value().start, "2026-02-03");
  EXPECT_EQ(allDay.value().end, "2026-02-05");
  auto timed = buildEventTime("2026-02-03", "2026-02-03", false, "09:00", "10:30");
  ASSERT_TRUE(timed.ok());
  EXPECT_EQ(timed.value().start, "2026-02-03T09:00");
  EXPECT_EQ(timed.value().end, "2026-02-03T10:30");
  EXPECT_FALSE(timed.value().allDay);
}

TEST(BuildEventTime, RefusesInOrder) {
  struct Case {
    const char *first, *last;
    bool allDay;
    const char *from, *to;
    std::string_view message;
  };
  for (const Case& c : {
           // "24:00" fails on the hour, "9:00" on its length and "09:60" on the minutes. In the
           // last row the exclusive end falls on the start day itself, so the range is empty.
           Case{"2026-02-30", "2026-03-01", true, "", "", kChooseValidDays},
           Case{"2026-02-03", "", false, "09:00", "10:00", kChooseValidDays},
           Case{"2026-02-03", "2026-02-03", false, "24:00", "10:00", kChooseValidTimes},
           Case{"2026-02-03", "2026-02-03", false, "9:00", "10:00", kChooseValidTimes},
           Case{"2026-02-03", "2026-02-03", false, "09:60", "10:00", kChooseValidTimes},
           Case{"2026-02-03", "2026-02-03", false, "10:00", "10:00", kEndAfterStart},
           Case{"2026-02-03", "2026-02-02", false, "09:00", "10:00", kEndAfterStart},
           Case{"2026-02-03", "2026-02-02", true, "", "", kEndAfterStart},
       }) {
    auto r = buildEventTime(c.first, c.last, c.allDay, c.from, c.to);
    ASSERT_FALSE(r.ok()) << c.first << " " << c.from;
    EXPECT_EQ(r.message(), c.message) << c.first << " " << c.from;
  }
}

TEST(MoveEventTime, KeepsTheDuration) {
  // The 90 minutes cross midnight, so a move has to carry the end into the day after the new
  // start.
  EventTime timed{.start = "2026-02-03T23:00:00", .end = "2026-02-04T00:30:00", .location = "Hall"};
  EventTime moved = moveEventTime(timed, "2026-02-10");
  EXPECT_EQ(moved.start, "2026-02-10T23:00:00");
  EXPECT_EQ(moved.end, "2026-02-11T00:30:00");
  EXPECT_EQ(moved.location, "Hall");
  // A given clock replaces the start's, and the same 90 minutes lead from 08:15 to 09:45.
  moved = moveEventTime(timed, "2026-02-10", "08:15");
  EXPECT_EQ(moved.end, "2026-02-10T09:45:00");
  // Three days from 27 February 2026 end on 2 March, as that February has 28 days.
  EventTime allDay{.start = "2026-02-03", .end = "2026-02-06", .allDay = true};
  moved = moveEventTime(allDay, "2026-02-27");
  EXPECT_EQ(moved.start, "2026-02-27");
  EXPECT_EQ(moved.end, "2026-03-02");
}

TEST(SetAllDay, SwitchesBothWays) {
  EventTime allDay{.start = "2026-02-03", .end = "2026-02-05", .allDay = true, .uid = "u1"};
  auto timed = setAllDay(allDay, false);
  ASSERT_TRUE(timed.ok());
  EXPECT_EQ(timed.value().start, "2026-02-03T09:00");
  EXPECT_EQ(timed.value().end, "2026-02-04T10:00");
  EXPECT_EQ(timed.value().uid, "u1");
  // The flag already matches, so the whole value must come back equal in all its fields.
  EXPECT_EQ(setAllDay(allDay, true).value(), allDay);

  // Ending at midnight, the last day is the one before the end.
  EventTime toMidnight{.start = "2026-02-03T20:00:00", .end = "2026-02-05T00:00:00"};
  // The event covers the 3rd and 4th, so the exclusive all-day end stays on the 5th.
  EXPECT_EQ(setAllDay(toMidnight, true).value().end, "2026-02-05");
  EventTime evening{.start = "2026-02-03T20:00:00", .end = "2026-02-03T22:00:00"};
  auto oneDay = setAllDay(evening, true);
  EXPECT_EQ(oneDay.value().start, "2026-02-03");
  EXPECT_EQ(oneDay.value().end, "2026-02-04");
}

}  // namespace
}  // namespace vemo
