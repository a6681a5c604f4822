/*
 * Runs repeat rules, written as JSON text, through `seriesDates` and compares the days or the
 * refusal message. The table covers each frequency, skipped days and rejected rules. Two separate
 * tests pin the limits: the most occurrences a series may have and the last year it may reach.
 */
#include "core/calendar/series_dates.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

using Days = std::vector<std::string>;

// One row of the table: a first day and a rule, with either the expected days or the expected
// message.
struct SeriesCase {
  const char* name;
  const char* first;
  const char* rule;
  Days days;            // checked when `error` is empty
  const char* error = "";
};

class SeriesDatesTest : public ::testing::TestWithParam<SeriesCase> {};

// Goes through the JSON overload, so messages from reading the rule are checked along with those
// from the walk.
TEST_P(SeriesDatesTest, GivesTheOccurrenceDaysOrTheRefusal) {
  const auto& c = GetParam();
  auto r = seriesDates(c.first, boost::json::parse(c.rule));
  if (std::string_view(c.error).empty()) {
    // Stops here on a refusal and prints its message, since the next line needs a value.
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r.value(), c.days);
  } else {
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), c.error);
  }
}

// Some rows worked out: the leap-day series tries 2025, 2026 and 2027, finds no 29 February and
// lands on 2028. The three-day series takes steps 3 and 6, then stops at step 8, 2026-03-07, which
// is past its end. The 99-year series gets to 9946 at step 80, and step 81 would be 10045, so it
// has 81 days instead of 100 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Rules, SeriesDatesTest,
    ::testing::Values(
        SeriesCase{"monthly31stSkipsShortMonths", "2026-01-31", R"({"frequency":"monthly","interval":1,"count":3})",
                   {"2026-01-31", "2026-03-31", "2026-05-31"}},
        SeriesCase{"yearlyLeapDay", "2024-02-29", R"({"frequency":"yearly","interval":1,"count":2})",
                   {"2024-02-29", "2028-02-29"}},
        // 2026-02-05 is a Thursday; weeks count from Monday 2026-02-02.
        SeriesCase{"twoWeeklyMondayThursday", "2026-02-05",
                   R"({"frequency":"weekly","interval":2,"count":5,"weekdays":[1,4]})",
                   {"2026-02-05", "2026-02-16", "2026-02-19", "2026-03-02", "2026-03-05"}},
        SeriesCase{"weeklyDefaultsToTheFirstWeekday", "2026-02-03", R"({"frequency":"weekly","interval":1,"until":"2026-02-17"})",
                   {"2026-02-03", "2026-02-10", "2026-02-17"}},
        SeriesCase{"dailyEveryThirdDayUntil", "2026-02-27", R"({"frequency":"daily","interval":3,"until":"2026-03-06"})",
                   {"2026-02-27", "2026-03-02", "2026-03-05"}},
        SeriesCase{"untilOnTheFirstDay", "2026-02-03", R"({"frequency":"monthly","interval":1,"until":"2026-02-03"})",
                   {"2026-02-03"}},
        SeriesCase{"untilBeforeStart", "2026-02-03", R"({"frequency":"daily","interval":1,"until":"2026-02-02"})",
                   {}, "The repeat end must be on or after the start."},
        SeriesCase{"invalidFirstDay", "2026-02-30", R"({"frequency":"daily","interval":1,"count":2})",
                   {}, "The repeat end must be on or after the start."},
        SeriesCase{"countAndUntil", "2026-02-03", R"({"frequency":"daily","interval":1,"count":2,"until":"2026-03-01"})",
                   {}, "Choose a repeat interval and an end date or 1–366 occurrences."},
        SeriesCase{"intervalOutOfRange", "2026-02-03", R"({"frequency":"daily","interval":100,"count":2})",
                   {}, "Choose a repeat interval and an end date or 1–366 occurrences."},
        SeriesCase{"emptyWeekdays", "2026-02-03", R"({"frequency":"weekly","interval":1,"count":2,"weekdays":[]})",
                   {}, "Choose a repeat interval and an end date or 1–366 occurrences."},
        // Years run past 9998 before 100 occurrences are found.
        SeriesCase{"countBeyondTheLastYear", "2026-02-03", R"({"frequency":"yearly","interval":99,"count":100})",
                   {}, "The repeat range is too large."}),
    [](const auto& p) { return std::string(p.param.name); });

// The end date itself counts: 2027-02-03 is 365 days after the first day, which makes 366
// occurrences. One day more makes 367 and is refused.
TEST(SeriesDates, AYearOfDailyEventsIsTheLimit) {
  auto ok = seriesDates("2026-02-03", boost::json::parse(R"({"frequency":"daily","interval":1,"until":"2027-02-03"})"));
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.value().size(), 366u);
  EXPECT_EQ(ok.value().back(), "2027-02-03");
  auto over = seriesDates("2026-02-03", boost::json::parse(R"({"frequency":"daily","interval":1,"until":"2027-02-04"})"));
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.message(), "This series exceeds 366 events. Choose an earlier end.");
}

TEST(SeriesDates, StopsAtTheLastRepresentableYear) {
  // Step 2 would be 9999-01-01, which ends the walk. As the rule has an end date and no count, the
  // shorter list is a result and not a refusal.
  auto r = seriesDates("9998-12-30", boost::json::parse(R"({"frequency":"daily","interval":1,"until":"9999-12-31"})"));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value(), (Days{"9998-12-30", "9998-12-31"}));
}

}  // namespace
}  // namespace vemo
