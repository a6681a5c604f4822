#pragma once
// Record id tokens.
//
// A token is 26 characters over a 32-symbol alphabet without i, l, o and u: ten characters of
// milliseconds in base 32, then the 80 bits of ten random bytes, five bits a symbol. Tokens made
// later sort after earlier ones as plain strings, at millisecond grain:
//
//   makeId(0, {})                      == "00000000000000000000000000"
//   makeId(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).substr(10) == "041061050r3gg28a"
//
// The core reads no clock and no random source: the caller passes both in. A new record id is
// `{prefix}:{token}`.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vemo {

inline constexpr std::string_view kIdAlphabet = "0123456789abcdefghjkmnpqrstvwxyz";

// `millis` is floored and clamped at 0; digits above the tenth are dropped. Missing random
// bytes count as 0; bytes past the tenth are ignored.
std::string makeId(double millis, std::span<const std::uint8_t> random);

// The fallback when the platform's random source fails: byte t is (millis × (t + 7)) mod 256.
std::array<std::uint8_t, 10> fallbackIdBytes(double millis);

}  // namespace vemo
