/*
 * Builds sortable id tokens from a time and random bytes supplied by the caller. Both functions
 * reduce the time with wholeMillis first, so they agree on negative, NaN and huge input.
 */
#include "core/records/state/id.hpp"

#include <cmath>

namespace vemo {
namespace {

std::uint64_t wholeMillis(double millis) {
  if (!(millis > 0)) return 0;  // also NaN
  double floored = std::floor(millis);
  // Only the lowest 50 bits survive the ten base-32 digits; keep the conversion defined.
  constexpr double kTwoTo64 = 18446744073709551616.0;
  // The remainder modulo 2^64 keeps the low bits, so the digits come out as if the cast had
  // wrapped.
  if (floored >= kTwoTo64) floored = std::fmod(floored, kTwoTo64);
  return static_cast<std::uint64_t>(floored);
}

}  // namespace

std::string makeId(double millis, std::span<const std::uint8_t> random) {
  std::string token(26, '0');
  std::uint64_t t = wholeMillis(millis);
  // Filled from the last digit back: 32 gives 0 at index 9, then 1 at index 8.
  for (int i = 9; i >= 0; --i) {
    token[static_cast<std::size_t>(i)] = kIdAlphabet[t & 31];
    t >>= 5;
  }
  // 80 bits, big-endian, read five at a time.
  auto bit = [&](std::size_t index) -> unsigned {
    std::size_t byte = index / 8;
    if (byte >= random.size() || byte >= 10) return 0;
    return (random[byte] >> (7 - index % 8)) & 1u;
  };
  for (std::size_t symbol = 0; symbol < 16; ++symbol) {
    unsigned value = 0;
    // Bytes 1, 2 start 00000 00100, so the first two symbols are 0 and 4.
    for (std::size_t b = 0; b < 5; ++b) value = (value << 1) | bit(symbol * 5 + b);
    token[10 + symbol] = kIdAlphabet[value];
  }
  return token;
}

std::array<std::uint8_t, 10> fallbackIdBytes(double millis) {
  std::array<std::uint8_t, 10> bytes{};
  std::uint64_t t = wholeMillis(millis);
  // The product may wrap at 2^64, which leaves its value modulo 256 unchanged.
  for (std::uint64_t i = 0; i < 10; ++i) bytes[i] = static_cast<std::uint8_t>((t * (i + 7)) % 256);
  return bytes;
}

}  // namespace vemo
