/*
 * Pins the exact wording of the labels, including dots, dashes and blanks, against a fixed Tuesday
 * as the reference. Most cases come in pairs on either side of a rule, such as the same or another
 * year, the same or another month, and the last day that still gets a short name. Event times are
 * checked last, as they combine the day labels with clocks.
 */
#include "core/time/labels.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

constexpr std::string_view kToday = "2026-02-03";  // a Tuesday

TEST(Labels, DaysAndRanges) {
  EXPECT_EQ(dayLabel("2026-02-03"), "3. 2. 2026");
  EXPECT_EQ(dayLabel("2026-02-03", kToday), "3. 2.");
  EXPECT_EQ(dayLabel("2027-02-03", kToday), "3. 2. 2027");
  // A date-time is accepted where a day is expected, and its clock is ignored.
  EXPECT_EQ(dayLabel("2026-02-03T10:00:00", kToday), "3. 2.");
  EXPECT_EQ(weekdayDayLabel("2026-02-03", kToday), "Tue 3. 2.");
  EXPECT_EQ(dayLabel("garbage"), "");

  EXPECT_EQ(rangeLabel("2026-12-30", "2027-01-02", kToday), "30. 12. 2026–2. 1. 2027");
  EXPECT_EQ(rangeLabel("2026-02-03", "2026-02-05", kToday), "3.–5. 2.");
  EXPECT_EQ(rangeLabel("2026-02-27", "2026-03-02", kToday), "27. 2.–2. 3.");
  EXPECT_EQ(rangeLabel("2027-02-03", "2027-02-05", kToday), "3.–5. 2. 2027");
  // With no reference day the year is shown even for the range that omits it above.
  EXPECT_EQ(rangeLabel("2026-02-03", "2026-02-05"), "3.–5. 2. 2026");

  EXPECT_EQ(monthLabel("2026-05-20", kToday), "May");
  EXPECT_EQ(monthLabel("2025-12-20", kToday), "Dec 2025");
  EXPECT_EQ(shortDayLabel("2026-02-03"), "Tue 3 Feb");
  EXPECT_EQ(longDayLabel("2026-02-03"), "Tuesday, 3 February 2026");
}

TEST(Labels, RelativeToToday) {
  struct Case {
    std::optional<std::string_view> day, time;
    const char* expect;
  };
  // 9 February is six days ahead and still gets the bare weekday. 10 February is seven ahead,
  // where "Tue" alone would read like today, so the date is added.
  for (const Case& c : {Case{"2026-02-03", std::nullopt, "Today"},
                        Case{"2026-02-04", "14:00", "Tomorrow 14:00"},
                        Case{"2026-02-06", std::nullopt, "Fri"},  // two days ahead
                        Case{"2026-02-09", std::nullopt, "Mon"},
                        Case{"2026-02-10", std::nullopt, "Tue 10. 2."},
                        Case{"2026-02-02", std::nullopt, "Mon 2. 2."},  // yesterday
                        Case{"2027-02-05", std::nullopt, "Fri 5. 2. 2027"},
                        Case{std::nullopt, "09:00", "09:00"},
                        Case{std::nullopt, std::nullopt, ""}})
    EXPECT_EQ(relativeLabel(c.day, c.time, kToday), c.expect) << c.expect;
  EXPECT_EQ(relativeDay("2026-02-03", kToday), "today");
  EXPECT_EQ(relativeDay("2026-02-04", kToday), "tomorrow");
  // relativeDay has no bare weekday form, so it gives the date where relativeLabel says "Fri".
  EXPECT_EQ(relativeDay("2026-02-06", kToday), "Fri 6. 2.");
}

TEST(Labels, Spans) {
  EXPECT_EQ(spanLabel("2026-02-03", "2026-02-03", kToday), "today");
  EXPECT_EQ(spanLabel("2026-02-03", "2026-02-05", kToday), "Tue 3.–Thu 5. 2.");
  EXPECT_EQ(spanLabel("2026-02-27", "2026-03-02", kToday), "Fri 27. 2.–Mon 2. 3.");
  // The start lies in the reference year but the end doesn't, which is enough to show the year.
  EXPECT_EQ(spanLabel("2026-12-30", "2027-01-02", kToday), "Wed 30. 12.–Sat 2. 1. 2027");
  EXPECT_EQ(spanDaysLabel("2026-02-03", "2026-02-05", "2026-02-01"), "Tue 3.–Thu 5. 2. · 3 days");
  // The day is today, yet the label names its date, unlike spanLabel above.
  EXPECT_EQ(spanDaysLabel("2026-02-03", "2026-02-03", kToday), "Tue 3. 2. · 1 day");
}

TEST(Labels, EventWhen) {
  EventTime allDay{.start = "2026-02-03", .end = "2026-02-04", .allDay = true};
  EXPECT_EQ(eventWhenLabel(allDay, kToday), "Tue 3. 2. · All day");
  // The exclusive end on the 6th makes the 5th the last day, and the range form drops the
  // weekdays.
  allDay.end = "2026-02-06";
  EXPECT_EQ(eventWhenLabel(allDay, kToday), "3.–5. 2. · All day");
  EventTime timed{.start = "2026-02-03T09:00:00", .end = "2026-02-03T10:30:00"};
  EXPECT_EQ(eventWhenLabel(timed, kToday), "Tue 3. 2. · 09:00–10:30");
  timed.end = "2026-02-04T01:00:00";
  EXPECT_EQ(eventWhenLabel(timed, kToday), "Tue 3. 2. 09:00 – Wed 4. 2. 01:00");
}

}  // namespace
}  // namespace vemo
