#pragma once
// Todo ranks: position keys that order todos by plain string comparison.
//
// A rank is an integer part (a head letter, then a number of digits fixed by the head) and a
// fraction, over the 62 symbols 0-9 A-Z a-z (ASCII order). Heads `a`…`z` give integer parts of
// 2…27 symbols, heads `Z`…`A` of 2…27 symbols the other way round, so every key of a smaller
// head sorts first:
//
//   isValidRank("a0")         == true      // head a, integer part "a0", no fraction
//   isValidRank("a0V")        == true      // fraction "V"
//   isValidRank("a00")        == false     // a fraction never ends in 0
//   isValidRank("b0")         == false     // head b needs three symbols
//
// A todo without a stored rank ranks by its id (`rankOf`): "a0", the id's local part mapped to
// the alphabet and fitted to 26 symbols, then "V".
#include "core/records/todos/todo_view.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace vemo {

inline constexpr std::string_view kRankAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr std::size_t kMaxRankLength = 64;

// The length of the integer part a head letter gives, or 0 for a symbol that is no head.
std::size_t rankIntegerLength(char head);

bool isValidRank(std::string_view rank);

// The stored rank, else the default rank of the todo's id.
std::string rankOf(const TodoView& view);
std::string defaultRank(std::string_view id);

}  // namespace vemo
