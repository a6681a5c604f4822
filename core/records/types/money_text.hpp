#pragma once
// Typed euro amounts read into integer cents, the way money is stored everywhere.
//
//   parseEuroCents("12,50")      == 1250      // "," or "." before one or two decimals
//   parseEuroCents("1.234,5")    == 123450    // the other mark groups thousands
//   parseEuroCents("1.234")      == 123400    // three digits after a lone mark are a group
//   parseEuroCents("-3 € ")      == -300
//   parseEuroCents("1,2,3")      == none      // groups are three digits
//
// A mark is the decimal mark when it is the last one, appears only once and is followed by one or
// two digits; every other mark (and single spaces) groups thousands, in groups of exactly three
// digits after a first group of one to three. Cents never have three digits, so "1.234" can only
// mean a thousand. At most 13 digits of euros, which keeps every amount an exact JavaScript number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vemo {

std::optional<std::int64_t> parseEuroCents(std::string_view text);

}  // namespace vemo
