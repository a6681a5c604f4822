#pragma once
// Typed days, months and clock times, as the date picker and record fields read them.
//
//   parseDay("jutri", "2026-02-03")                     == "2026-02-04"
//   parseDay("fri", "2026-02-06")                       == "2026-02-13"  // strictly after today
//   parseDay("3. 2.", "2026-06-01")                     == "2027-02-03"  // not in the past
//   parseDay("30. 12.", "2026-01-05", "2026-01-02")     == "2025-12-30"  // nearest to near
//   parseMonth("may", "2026-03-10")                     == "2025-05"
//   parseClock("9.30")                                  == "09:30"
//
// Every parser gives none for text it does not read; none of them throws.
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

std::optional<std::string> parseDay(std::string_view text, std::string_view today,
                                    std::optional<std::string_view> near = std::nullopt);

std::optional<std::string> parseMonth(std::string_view text, std::string_view ref);

std::optional<std::string> parseClock(std::string_view text);

}  // namespace vemo
