/*
 * Checks the three typed-text parsers against tables of inputs and exact expected strings, with an
 * empty optional where the text must be refused. Each test loops over its own table and makes one
 * call per row, giving the current or reference day as fixed text where the parser takes one. The
 * rows share no state.
 */
#include "core/time/parse_day.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// One row of the day table. An empty near means no day is given to stay close to, and an empty
// expect means the text must be refused.
struct DayCase {
  const char* text;
  const char* today;
  std::optional<std::string_view> near;
  std::optional<std::string> expect;
};

// With near given, the closest year wins even if it lies in the past: 30. 12. near 2026-01-02 is
// 2025-12-30, three days back.
TEST(ParseDay, ReadsEveryForm) {
  const auto none = std::optional<std::string>();
  // 2026-02-03 is a Tuesday, 2026-02-06 a Friday, 2026-02-07 a Saturday.
  for (const DayCase& c : {
           // The 29. 2. rows belong together: 2027 has no such day and the result is none rather
           // than a move on to 2028, unless near is 2028-01-01.
           DayCase{"", "2026-02-03", {}, none},
           DayCase{" Today ", "2026-02-03", {}, "2026-02-03"},
           DayCase{"danes", "2026-02-03", {}, "2026-02-03"},
           DayCase{"TMR", "2026-02-03", {}, "2026-02-04"},
           DayCase{"jutri", "2026-02-28", {}, "2026-03-01"},
           DayCase{"Včeraj", "2026-02-03", {}, "2026-02-02"},
           DayCase{"next week", "2026-02-08", {}, "2026-02-09"},  // from a Sunday
           DayCase{"weekend", "2026-02-03", {}, "2026-02-07"},
           DayCase{"this weekend", "2026-02-08", {}, "2026-02-08"},
           DayCase{"fri", "2026-02-06", {}, "2026-02-13"},  // on a Friday: a week ahead
           DayCase{"Četrtek", "2026-02-03", {}, "2026-02-05"},
           DayCase{"ned", "2026-02-03", {}, "2026-02-08"},
           DayCase{"+3d", "2026-02-03", {}, "2026-02-06"},
           DayCase{"+2 w", "2026-02-03", {}, "2026-02-17"},
           DayCase{"+1000d", "2026-02-03", {}, none},
           DayCase{"2026-02-28", "2026-02-03", {}, "2026-02-28"},
           DayCase{"2026-02-30", "2026-02-03", {}, none},
           DayCase{"3. 2.", "2026-02-03", {}, "2026-02-03"},
           DayCase{"3. 2.", "2026-06-01", {}, "2027-02-03"},  // past this year: next year
           DayCase{"3.2.2026", "2026-06-01", {}, "2026-02-03"},
           DayCase{"3. 2. 2025", "2026-06-01", {}, "2025-02-03"},
           DayCase{"3.22026", "2026-01-01", {}, "2026-02-03"},
           DayCase{"31. 2.", "2026-02-03", {}, none},
           DayCase{"29. 2.", "2027-01-10", {}, none},
           DayCase{"29. 2.", "2027-01-10", "2028-01-01", "2028-02-29"},
           DayCase{"30. 12.", "2026-01-05", "2026-01-02", "2025-12-30"},
           DayCase{"2. 1.", "2026-12-01", "2026-12-30", "2027-01-02"},
           DayCase{"3. 2", "2026-01-01", {}, "2026-02-03"},
           DayCase{"3.", "2026-01-01", {}, none},
           DayCase{"someday", "2026-01-01", {}, none},
       }) {
    // The message leaves out near, so the two 29. 2. rows print alike and differ only in their
    // expected values.
    EXPECT_EQ(parseDay(c.text, c.today, c.near), c.expect) << c.text << " on " << c.today;
  }
}

TEST(ParseMonth, PlacesMonthsWithoutYear) {
  struct Case {
    const char* text;
    const char* ref;
    std::optional<std::string> expect;
  };
  for (const Case& c : {
           // From December, jan is the past January of the same year, 2026-01, not the one just
           // ahead. A two-digit year, as in may 24, is refused.
           Case{"2026-3", "2026-03-10", "2026-03"},
           Case{"3/2025", "2026-03-10", "2025-03"},
           Case{"3 . 2025", "2026-03-10", "2025-03"},
           Case{"4", "2026-03-10", "2026-04"},  // next month: this year
           Case{"5.", "2026-03-10", "2025-05"},  // later: last year
           Case{"Jan", "2026-12-05", "2026-01"},
           Case{"dec", "2026-12-05", "2026-12"},
           Case{"jan", "2026-11-30", "2026-01"},
           Case{"avgust 2024", "2026-03-10", "2024-08"},
           Case{"sept.2024", "2026-03-10", "2024-09"},
           Case{"okt.  2024", "2026-03-10", "2024-10"},
           Case{"13", "2026-03-10", std::nullopt},
           Case{"2026-00", "2026-03-10", std::nullopt},
           Case{"maybe", "2026-03-10", std::nullopt},
           Case{"may 24", "2026-03-10", std::nullopt},
       }) {
    EXPECT_EQ(parseMonth(c.text, c.ref), c.expect) << c.text;
  }
}

TEST(ParseClock, ReadsColonStopAndHours) {
  struct Case {
    const char* text;
    std::optional<std::string> expect;
  };
  // Hours take one or two digits and minutes exactly two, so 123:00 and 9:3 fail on length, while
  // 24:00 and 12:60 fail on range.
  for (const Case& c : {Case{"9:30", "09:30"}, Case{"9.30", "09:30"}, Case{"14h", "14:00"},
                        Case{" 23:59 ", "23:59"}, Case{"24:00", std::nullopt},
                        Case{"12:60", std::nullopt}, Case{"123:00", std::nullopt},
                        Case{"9:3", std::nullopt}, Case{"h", std::nullopt}}) {
    EXPECT_EQ(parseClock(c.text), c.expect) << c.text;
  }
}

}  // namespace
}  // namespace vemo
