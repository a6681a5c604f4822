/*
 * Holds the date functions to literal results, mostly at the edges: rollover, unreadable input,
 * days before 1970, the four-digit year limit, leap days and rounding. The tests share no state.
 * Several run a table of cases through one loop and stream the input into the message, so a
 * failure names its case.
 */
#include "core/time/date_values.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo {
namespace {

TEST(DateValues, ParseAndFormatRoundTrip) {
  EXPECT_EQ(formatLocal(parseLocal("2026-02-03")), "2026-02-03T00:00:00");
  EXPECT_EQ(formatLocal(parseLocal("2026-02-03T14:30")), "2026-02-03T14:30:00");
  EXPECT_EQ(formatLocal(parseLocal("2026-02-03 14:30:15")), "2026-02-03T14:30:15");
  // Fields roll over instead of failing.
  EXPECT_EQ(formatLocal(parseLocal("2026-13-01")), "2027-01-01T00:00:00");
  // Day 0 of March is 28 February, and 24:00 then adds a whole day.
  EXPECT_EQ(formatLocal(parseLocal("2026-03-00T24:00")), "2026-03-01T00:00:00");
  EXPECT_EQ(formatLocal(parseLocal("0000-01-01")), "0000-01-01T00:00:00");
  EXPECT_EQ(parseLocal("1970-01-02"), 86'400'000);
  // The shapes fail for different reasons: a missing digit, a wrong separator, letters in place of
  // digits, or a length other than 10, 16 or 19, as with the trailing Z.
  for (const char* bad : {"", "2026-2-03", "2026-02-03T", "2026-02-03T1:00", "2026-02-03x14:00",
                          "2026-02-03T14:00:1", "2026-02-03T14:00:00Z", "abcd-ef-gh"})
    EXPECT_TRUE(std::isnan(parseLocal(bad))) << bad;
  EXPECT_EQ(formatLocal(NAN), "");
  EXPECT_EQ(formatLocal(-86'400'000), "1969-12-31T00:00:00");
  // One day past the last four-digit year: the sign and two extra digits push the seconds beyond
  // the 19 characters.
  EXPECT_EQ(formatLocal(parseLocal("9999-12-31") + 86'400'000), "+010000-01-01T00:00");
}

TEST(DateValues, Validity) {
  struct Case {
    const char* text;
    bool valid;
  };
  // 2026-00-10 is readable but rolls back to December 2025, so it fails only when compared with
  // its formatted form.
  for (const Case& c : {Case{"2026-02-28", true}, Case{"2028-02-29", true},
                        Case{"2026-02-29", false}, Case{"2026-02-30", false},
                        Case{"2026-2-3", false}, Case{"2026-02-03T00:00", false},
                        Case{"2026-00-10", false}, Case{"", false}})
    EXPECT_EQ(isValidDay(c.text), c.valid) << c.text;

  EXPECT_TRUE(isValidRange("2026-02-03", "2026-02-03"));
  // The ends may differ in length because they are compared as milliseconds, and equal ends are a
  // valid range.
  EXPECT_TRUE(isValidRange("2026-02-03T10:00", "2026-02-03T10:00:00"));
  EXPECT_TRUE(isValidRange("2026-02-03T23:00:00", "2026-02-04"));
  EXPECT_FALSE(isValidRange("2026-02-03T10:00", "2026-02-03T09:59"));
  EXPECT_FALSE(isValidRange("2026-02-03 10:00", "2026-02-03T11:00"));  // blank separator
  EXPECT_FALSE(isValidRange("2026-02-03T24:00", "2026-02-04T01:00"));  // does not read back
  EXPECT_FALSE(isValidRange("2026-02-30", "2026-03-04"));
}

TEST(DateValues, DayArithmetic) {
  EXPECT_EQ(addDays("2026-02-27T23:30:00", 2), "2026-03-01");
  EXPECT_EQ(addDays("2026-01-01", -1), "2025-12-31");
  EXPECT_EQ(addDays("nonsense", 1), "");
  EXPECT_EQ(addMinutes("2026-03-29", 90), "2026-03-29T01:30:00");
  EXPECT_EQ(addMinutes("2026-12-31T23:30", 45), "2027-01-01T00:15:00");
  EXPECT_EQ(addMinutes("2026-03-01T00:10:00", -20), "2026-02-28T23:50:00");
  EXPECT_EQ(daysBetween("2026-03-28", "2026-03-30T05:00:00"), 2);
  // Only the first ten characters count, so 23:59 does not change the result from -2.
  EXPECT_EQ(daysBetween("2026-03-30T23:59:00", "2026-03-28"), -2);
  EXPECT_EQ(daysBetween("2025-12-31", "2026-12-31"), 365);
}

TEST(DateValues, WeeksAndMonths) {
  EXPECT_EQ(weekdayOf("2026-02-03"), 2);  // Tuesday
  // This is day -4 counted from 1970-01-01, so the weekday sum is exactly 0.
  EXPECT_EQ(weekdayOf("1969-12-28"), 0);
  EXPECT_EQ(weekdayOf("x"), -1);
  EXPECT_EQ(weekStart("2026-02-08"), "2026-02-02");  // Sunday → Monday six days earlier
  EXPECT_EQ(weekStart("2026-02-02"), "2026-02-02");
  // 1 January 2026 is a Thursday, so the step back is (4 + 6) % 7 = 3 days, across the year
  // boundary.
  EXPECT_EQ(weekStart("2026-01-01"), "2025-12-29");
  EXPECT_EQ(monthStart("2026-02-17T10:00:00"), "2026-02-01");

  struct Case {
    const char* day;
    long long n;
    const char* expect;
  };
  // The cases cover clamping in common and leap years and carries both ways: 13 months back from
  // January 2026 is index 24299, which is December 2024. The last one would land in year -1 and
  // gives the empty string.
  for (const Case& c : {Case{"2026-03-31", -1, "2026-02-28"}, Case{"2026-01-31", 1, "2026-02-28"},
                        Case{"2026-01-15", -13, "2024-12-15"}, Case{"2028-01-31", 1, "2028-02-29"},
                        Case{"2026-05-31", 12, "2027-05-31"}, Case{"2026-12-15", 1, "2027-01-15"},
                        Case{"2026-01-15", 0, "2026-01-15"}, Case{"0000-01-15", -1, ""}})
    EXPECT_EQ(addMonths(c.day, c.n), c.expect) << c.day << " " << c.n;
}

TEST(DateValues, ClockMinutes) {
  EXPECT_EQ(minutesOf("24:00"), 1440);
  EXPECT_EQ(minutesOf("09:30"), 570);
  // With no colon the text is read as hours, 7 × 60.
  EXPECT_EQ(minutesOf("7"), 420);
  EXPECT_EQ(minutesOf(""), 0);
  // The unreadable hour counts 0 and does not spoil the minutes.
  EXPECT_EQ(minutesOf("x:15"), 15);
  struct Case {
    double minutes;
    const char* expect;
  };
  // 1439.6 first rounds to 1440 and is then clamped to 1439; clamping before rounding would let it
  // through as 24:00. The pair 570.4 and 570.5 shows that a half rounds up.
  for (const Case& c : {Case{1439.6, "23:59"}, Case{-3, "00:00"}, Case{1440, "23:59"},
                        Case{570.4, "09:30"}, Case{570.5, "09:31"}, Case{NAN, "00:00"},
                        Case{0, "00:00"}})
    EXPECT_EQ(clockOf(c.minutes), c.expect) << c.minutes;
}

TEST(DateValues, MakeDayPads) {
  EXPECT_EQ(makeDay(26, 2, 3), "0026-02-03");
  // makeDay only pads, so month 13 and day 40 stay as given and do not roll over as they would in
  // parseLocal.
  EXPECT_EQ(makeDay(2026, 13, 40), "2026-13-40");
}

}  // namespace
}  // namespace vemo
