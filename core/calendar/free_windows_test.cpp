/*
 * Checks the free-window search on one day, 3 February 2026, from 09:00 to 17:00: which events
 * block time, how the gaps are measured, and which message each bad query gets.
 */
#include "core/calendar/free_windows.hpp"

#include "core/calendar/calendar_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar::event;
using testing_calendar::with;
using testing_calendar::withTime;

FreeWindowQuery query(double minimum = 30) { return {{"Personal", "local-hidden"}, "2026-02-03", "09:00", "17:00", minimum}; }

// A's buffer makes it busy from 09:45, and B runs over A's end to 12:00. D is in a calendar not
// chosen, E is archived and F is gone, so the afternoon stays free until G, which is cut at 17:00.
TEST(FreeWindows, GapsBetweenBufferedEventsOfTheChosenCalendars) {
  std::vector<RecordPtr> records{
      with(event("item:a", "A", "2026-02-03T10:00:00", "2026-02-03T11:00:00"),
           {{"plumeBuffer", boost::json::object{{"before", 15}, {"after", 0}}}}),
      event("item:b", "B", "2026-02-03T10:30:00", "2026-02-03T12:00:00", "local-hidden"),
      event("item:c", "C", "2026-02-03T12:20:00", "2026-02-03T13:00:00"),   // leaves a 20-minute gap
      event("item:d", "D", "2026-02-03T14:00:00", "2026-02-03T15:00:00", "local-other"),
      with(event("item:e", "E", "2026-02-03T15:00:00", "2026-02-03T16:00:00"), {{"archived", "2026-01-01T00:00:00"}}),
      withTime(event("item:f", "F", "2026-02-03T15:00:00", "2026-02-03T16:00:00"), {{"gone", "2026-01-01T00:00:00"}}),
      event("item:g", "G", "2026-02-03T16:45:00", "2026-02-03T18:00:00"),
  };
  auto r = freeWindows(records, query());
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(r.value(), (std::vector<FreeWindow>{{"09:00", "09:45"}, {"13:00", "16:45"}}));
  // A gap exactly as long as the minimum counts, so 12:00–12:20 now appears.
  EXPECT_EQ(freeWindows(records, query(20)).value(),
            (std::vector<FreeWindow>{{"09:00", "09:45"}, {"12:00", "12:20"}, {"13:00", "16:45"}}));
}

// The exclusive end on the 4th still covers the whole of the 3rd, though the event began a day
// earlier.
TEST(FreeWindows, AllDayEventsBlockTheWholeDay) {
  std::vector<RecordPtr> records{event("item:a", "A", "2026-02-02", "2026-02-04", "Personal", true)};
  EXPECT_TRUE(freeWindows(records, query()).value().empty());
}

TEST(FreeWindows, Refusals) {
  auto message = [](FreeWindowQuery q) { return freeWindows({}, q).message(); };
  auto q = query();
  q.minimum = 4;
  EXPECT_EQ(message(q), "Choose a valid date, time range and duration (5–480 minutes).");
  // Within the range, but not a whole number.
  q = query(30.5);
  EXPECT_EQ(message(q), "Choose a valid date, time range and duration (5–480 minutes).");
  q = query();
  // Refused as a clock time, before the check that the end is later.
  q.until = "24:00";
  EXPECT_EQ(message(q), "Choose a valid date, time range and duration (5–480 minutes).");
  q = query();
  // An end equal to the start is refused too.
  q.until = "09:00";
  EXPECT_EQ(message(q), "End must be later on the same day.");
  q = query();
  q.calendars.clear();
  EXPECT_EQ(message(q), "Select at least one calendar.");
}

}  // namespace
}  // namespace vemo
