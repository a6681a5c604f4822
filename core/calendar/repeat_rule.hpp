#pragma once
// The repeat rule a series is made with, and the membership text each occurrence stores.
//
// A rule repeats every `interval` days, weeks, months or years, and ends after `count`
// occurrences or on the day `until` (exactly one of the two):
//
//   readRepeatRule({"frequency":"weekly","interval":2,"count":6,"weekdays":[1,4]})
//   seriesOf(R"({"plumeSeries":1,"series":"item:abc","index":3,"rule":{…}})")   // occurrence 4
//
// Occurrence n ≥ 1 of the series item:abc has the identity item:abc-r<n>.
#include "core/time/or_message.hpp"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

inline constexpr std::string_view kInvalidRepeatRule =
    "Choose a repeat interval and an end date or 1–366 occurrences.";

struct RepeatRule {
  std::string frequency;             // daily, weekly, monthly or yearly
  int interval = 1;                  // 1–99
  std::optional<int> count;          // 1–366
  std::optional<std::string> until;  // a Day
  std::vector<int> weekdays;         // 0 = Sunday; empty = the first day's weekday

  bool operator==(const RepeatRule&) const = default;
};

OrMessage<RepeatRule> readRepeatRule(const boost::json::value& rule);
// Keys in the order frequency, interval, count or until, weekdays (when any).
boost::json::object toJson(const RepeatRule& rule);

struct SeriesMembership {
  std::string series;  // the first occurrence's identity
  int index = 0;       // 0–365
  RepeatRule rule;
  bool exception = false;
  bool cancelled = false;
};

// Reads a `time.recurrence` text; none when it is not a series membership (never an error).
std::optional<SeriesMembership> seriesOf(std::string_view text);
// The membership of a record's `time.recurrence`, or none.
std::optional<SeriesMembership> seriesOfRecord(const boost::json::object& record);

// The identity of occurrence `index` of a series.
std::string occurrenceId(std::string_view series, int index);

}  // namespace vemo
