// parseEventText on arbitrary bytes, including texts far past the 2,000-character limit.
#include "core/time/event_text.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)vemo::parseEventText(text, "2026-02-03", "2026-02-03", "2026-02-03T10:17:42");
  // The limit is checked first; the same text just under it exercises every rewriting step.
  (void)vemo::parseEventText(text.substr(0, 1999), "2026-12-31", "2027-01-01", "2026-12-31T23:59:59");
  return 0;
}
