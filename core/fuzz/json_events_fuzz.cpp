// The whole-buffer JSON reader on arbitrary bytes: whatever it reads, Boost's parser reads too,
// with the same events.
#include "core/json/json_events_testing.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view json(reinterpret_cast<const char*>(data), size);
  auto ours = vemo::testing::readerEvents(json);
  if (!ours) return 0;
  auto boost = vemo::testing::boostEvents(json);
  if (!boost || !vemo::testing::eventsAgree(*ours, *boost)) {
    std::fprintf(stderr, "the reader read what Boost %s\n", boost ? "reads otherwise" : "refuses");
    __builtin_trap();
  }
  return 0;
}
