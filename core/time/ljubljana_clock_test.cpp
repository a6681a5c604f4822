#include "core/time/ljubljana_clock.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// Expected readings are those of the browser's own zone data for Europe/Ljubljana.
TEST(LjubljanaClock, ReadsSummerAndWinterTime) {
  struct Case {
    double instant;
    const char* now;
  };
  for (const Case& c : {
           Case{1782869400000, "2026-07-01T03:30:00"},  // 01:30 UTC in summer
           Case{1767310200000, "2026-01-02T00:30:00"},  // 23:30 UTC in winter: the next day
           Case{1774745999000, "2026-03-29T01:59:59"},  // last second before the switch
           Case{1774746000000, "2026-03-29T03:00:00"},
           Case{1792889999000, "2026-10-25T02:59:59"},
           Case{1792890000000, "2026-10-25T02:00:00"},  // the hour repeats
           Case{654654600000, "1990-09-30T02:30:00"},   // until 1995 summer ended in September
           Case{654658200000, "1990-09-30T02:30:00"},
           Case{394372800000, "1982-07-01T13:00:00"},   // no summer time before 1983
           Case{425908800000, "1983-07-01T14:00:00"},
       })
    EXPECT_EQ(ljubljanaNow(c.instant), c.now) << c.instant;
  // The sub-second part is kept in the wall-clock milliseconds.
  EXPECT_EQ(ljubljanaWallMillis(1767310200250) - 1767310200250, 3'600'000);
}

}  // namespace
}  // namespace vemo
