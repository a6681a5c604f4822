/*
 * Judges typed text by its characters alone, without copying it or consulting a locale.
 */
#include "core/records/types/contact_text.hpp"

#include <algorithm>

namespace vemo {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

bool looksLikeEmail(std::string_view v) {
  const std::size_t at = v.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == v.size()) return false;
  // A second "@" is refused, so "a@b@c" fails.
  if (v.find('@', at + 1) != std::string_view::npos) return false;
  return std::none_of(v.begin(), v.end(), isBlank);
}

bool looksLikePhone(std::string_view v) {
  if (v.starts_with('+')) v.remove_prefix(1);
  // Counts what follows the "+", and any allowed character counts, not just digits.
  if (v.size() < 3) return false;
  return std::all_of(v.begin(), v.end(), [](char c) {
    return (c >= '0' && c <= '9') || isBlank(c) || c == '(' || c == ')' || c == '.' || c == '/' || c == '-';
  });
}

}  // namespace vemo
