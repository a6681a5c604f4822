/*
 * Turns a UTC instant into local wall-clock text by choosing an offset of 60 or 120 minutes and
 * adding it before formatting. The offset is chosen by comparing UTC instants, so the hour that
 * repeats in autumn needs no special case.
 */
#include "core/time/ljubljana_clock.hpp"

#include "core/time/date_values.hpp"

#include <cmath>

namespace vemo {
namespace {

// 01:00 UTC on the last Sunday of the month, in Unix milliseconds.
double lastSundayOneUtc(long long year, int month) {
  // Sunday is weekday 0, so the weekday is the number of days to step back: Tuesday 31 March 2026
  // goes back 2, to the 29th.
  const std::string last = makeDay(year, month, daysInMonth(year, month));
  const std::string sunday = addDays(last, -weekdayOf(last));
  return parseLocal(sunday) + 3'600'000;
}

}  // namespace

int ljubljanaOffsetMinutes(double instantMillis) {
  if (!std::isfinite(instantMillis)) return 60;
  const auto fields = dayFields(formatLocal(instantMillis));
  if (!fields || fields->year < 1983) return 60;
  const double summerStart = lastSundayOneUtc(fields->year, 3);
  const double summerEnd = lastSundayOneUtc(fields->year, fields->year <= 1995 ? 9 : 10);
  // The start counts as summer and the end as winter.
  return instantMillis >= summerStart && instantMillis < summerEnd ? 120 : 60;
}

double ljubljanaWallMillis(double instantMillis) {
  return instantMillis + ljubljanaOffsetMinutes(instantMillis) * kMillisPerMinute;
}

std::string ljubljanaNow(double instantMillis) {
  return formatLocal(ljubljanaWallMillis(instantMillis));
}

}  // namespace vemo
