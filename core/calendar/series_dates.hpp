#pragma once
// The occurrence days of a repeating series.
//
// The first day always comes first; then the rule's steps in order, skipping days a month or
// leap year lacks (they are never moved to the nearest existing day):
//
//   seriesDates("2026-01-31", {monthly, interval 1, count 3})
//       == {"2026-01-31", "2026-03-31", "2026-05-31"}
//   seriesDates("2026-02-03", {daily, until "2027-02-04"})
//       refuses "This series exceeds 366 events. Choose an earlier end."
//
// A series holds at most 366 occurrences; the walk looks at most 36600 steps ahead.
#include "core/calendar/repeat_rule.hpp"
#include "core/time/or_message.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vemo {

inline constexpr std::string_view kRepeatEndBeforeStart = "The repeat end must be on or after the start.";
inline constexpr std::string_view kSeriesTooLong = "This series exceeds 366 events. Choose an earlier end.";
inline constexpr std::string_view kRepeatRangeTooLarge = "The repeat range is too large.";
inline constexpr int kMaxSeriesOccurrences = 366;
inline constexpr int kMaxSeriesSteps = 36600;

OrMessage<std::vector<std::string>> seriesDates(std::string_view firstDay, const RepeatRule& rule);
// Reads the rule first (its refusal is the rule message).
OrMessage<std::vector<std::string>> seriesDates(std::string_view firstDay, const boost::json::value& rule);

}  // namespace vemo
