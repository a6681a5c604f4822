/*
 * Walks forward from the first day and collects the days a repeat rule gives. Daily and weekly
 * rules test one calendar day per step, while monthly and yearly rules jump by whole intervals.
 * The walk stops at the count, the end date, the last usable year or the step limit, and what
 * stopped it decides between a list and a refusal. The JSON overload reads the rule and hands it
 * on.
 */
#include "core/calendar/series_dates.hpp"

#include "core/time/date_values.hpp"

#include <algorithm>
#include <cmath>

namespace vemo {
namespace {

using Days = OrMessage<std::vector<std::string>>;

// Days since 1970-01-01 of a valid day.
long long epochDay(std::string_view day) {
  return static_cast<long long>(std::floor(parseLocal(day) / kMillisPerDay));
}

std::string dayOfEpoch(long long n) {
  return formatLocal(static_cast<double>(n) * kMillisPerDay).substr(0, 10);
}

}  // namespace

Days seriesDates(std::string_view firstDay, const RepeatRule& rule) {
  if (!isValidDay(firstDay) || (rule.until && *rule.until < firstDay))
    return Days::refuse(kRepeatEndBeforeStart);
  const auto first = *dayFields(firstDay);
  std::vector<std::string> days{std::string(firstDay)};
  // Without a count the limit is 367, one more than allowed, so that the walk can reach the day
  // that triggers the refusal.
  const std::size_t limit = rule.count ? static_cast<std::size_t>(*rule.count) : kMaxSeriesOccurrences + 1;
  const bool byDay = rule.frequency == "daily" || rule.frequency == "weekly";
  const long long firstEpoch = epochDay(firstDay);
  // The Monday of the first day's week, from which weekly intervals are counted.
  const long long weekAnchor = firstEpoch - (first.weekday + 6) % 7;
  std::vector<int> weekdays = rule.weekdays;
  if (weekdays.empty()) weekdays.push_back(first.weekday);

  for (long long p = 1; p < kMaxSeriesSteps && days.size() < limit; ++p) {
    std::string candidate;
    if (byDay) {
      const long long epoch = firstEpoch + p;
      candidate = dayOfEpoch(epoch);
      if (!isValidDay(candidate) || candidate.compare(0, 4, "9998") > 0) break;
      if (rule.until && candidate > *rule.until) break;
      bool take = false;
      if (rule.frequency == "daily") {
        // The interval has to be at least 1, here and in the weekly test, since it divides.
        take = p % rule.interval == 0;
      } else {
        // With interval 2 and a first day of Thursday 2026-02-05 the anchor is 2026-02-02. The 9th
        // and 12th fall in week 1 and are passed over; the 16th is 14 / 7 = week 2 and is taken.
        const long long weeks = (epoch - weekAnchor) / 7;
        const int weekday = static_cast<int>(((epoch % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
        take = weeks % rule.interval == 0 &&
               std::find(weekdays.begin(), weekdays.end(), weekday) != weekdays.end();
      }
      if (!take) continue;
    } else {
      const long long months = p * rule.interval * (rule.frequency == "yearly" ? 12 : 1);
      // Counted from the first day and not from the previous hit, so a series on the 31st keeps
      // its 31 after February is skipped.
      const long long index = first.year * 12 + (first.month - 1) + months;
      const long long year = index / 12;
      const int month = static_cast<int>(index % 12) + 1;
      if (year > 9998) break;
      candidate = makeDay(year, month, first.day);
      if (rule.until && candidate > *rule.until) break;
      if (!isValidDay(candidate)) continue;
    }
    days.push_back(std::move(candidate));
    if (days.size() > kMaxSeriesOccurrences) return Days::refuse(kSeriesTooLong);
  }
  // A count that the walk could not fill is refused, whereas an end date simply yields the days
  // found.
  if (rule.count && days.size() != static_cast<std::size_t>(*rule.count))
    return Days::refuse(kRepeatRangeTooLarge);
  return days;
}

Days seriesDates(std::string_view firstDay, const boost::json::value& rule) {
  auto read = readRepeatRule(rule);
  if (!read.ok()) return Days::refuse(read.message());
  return seriesDates(firstDay, read.value());
}

}  // namespace vemo
