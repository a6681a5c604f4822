// parseDay, parseMonth and parseClock on arbitrary bytes; whatever they give must be valid.
#include "core/time/date_values.hpp"
#include "core/time/parse_day.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // nullopt is an accepted answer for any bytes; the trap needs a returned day that isValidDay
  // rejects.
  if (auto day = vemo::parseDay(text, "2026-02-03"); day && !vemo::isValidDay(*day)) __builtin_trap();
  // Today at the end of a year and a near day in year 1 put the two reference days far apart.
  if (auto day = vemo::parseDay(text, "2026-12-31", "0001-01-01"); day && !vemo::isValidDay(*day)) __builtin_trap();
  // Lengths as in 2026-03 and 09:30.
  if (auto month = vemo::parseMonth(text, "2026-03-10"); month && month->size() != 7) __builtin_trap();
  if (auto clock = vemo::parseClock(text); clock && clock->size() != 5) __builtin_trap();
  return 0;
}
