// Feeds arbitrary bytes to the iCalendar review: every input gives rows or a refusal, never a
// crash or a hang, and every row is consistent (numbered in order, selected only when clean).
#include "core/calendar/ics_review.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto rows = vemo::reviewIcsFile(bytes, {}, [](std::size_t i) { return "item:row-" + std::to_string(i); });
  if (!rows.ok()) {
    if (rows.message().empty()) __builtin_trap();
    return 0;
  }
  if (rows.value().empty() || rows.value().size() > vemo::kMaxIcsEvents) __builtin_trap();
  for (std::size_t i = 0; i < rows.value().size(); ++i) {
    const auto& row = rows.value()[i];
    if (row.key != std::to_string(i + 1)) __builtin_trap();
    if (row.selected != (row.problem.empty() && !row.duplicate)) __builtin_trap();
    if (row.problem.empty() && (row.start.empty() || row.end.empty() || !(row.end > row.start))) __builtin_trap();
  }
  return 0;
}
