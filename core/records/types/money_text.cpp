/*
 * Turns typed text into cents in stages: the currency is stripped, then the sign, then the decimal
 * mark is chosen, and what stands before it goes through euroDigits for its grouping. Failure at
 * any stage gives none, and no floating point is involved, so "0,10" is exactly 10.
 */
#include "core/records/types/money_text.hpp"

#include <string>
#include <vector>

namespace vemo {
namespace {

// The largest amount is then 999,999,999,999,999 cents, below 2^53 and far inside int64.
constexpr std::size_t kMaxEuroDigits = 13;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isMark(char c) { return c == ',' || c == '.'; }

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// The text without a leading or trailing currency sign or code.
std::string_view withoutCurrency(std::string_view t) {
  // Several bytes long in UTF-8, hence removal by size() rather than by one.
  constexpr std::string_view kEuro = "\u20ac";
  t = trimmed(t);
  if (t.starts_with(kEuro)) t.remove_prefix(kEuro.size());
  if (t.ends_with(kEuro)) t.remove_suffix(kEuro.size());
  if (t.size() >= 3) {
    std::string tail(t.substr(t.size() - 3));
    for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (tail == "EUR") t.remove_suffix(3);
  }
  return trimmed(t);
}

// The digits of whole euros written with one grouping mark (or none), or none.
std::optional<std::string> euroDigits(std::string_view t) {
  // Empty is allowed here so that ",50" can mean 50 cents.
  if (t.empty()) return std::string();
  std::vector<std::string_view> groups;
  char mark = 0;
  std::size_t start = 0;
  // Runs one step past the end so that the last group is closed like the others.
  for (std::size_t i = 0; i <= t.size(); ++i) {
    if (i < t.size() && isDigit(t[i])) continue;
    if (i < t.size()) {
      const char c = t[i];
      if (!isMark(c) && c != ' ') return std::nullopt;
      if (mark != 0 && c != mark) return std::nullopt;
      mark = c;
    }
    groups.push_back(t.substr(start, i - start));
    start = i + 1;
  }
  std::string digits;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::string_view group = groups[g];
    const bool first = g == 0;
    // A lone group may have any length; two spaces in a row make an empty group and fail here.
    const bool fits = first ? !group.empty() && (groups.size() == 1 || group.size() <= 3) : group.size() == 3;
    if (!fits) return std::nullopt;
    // "0.125" is no thousand: a grouped number starts with a non-zero digit.
    if (first && groups.size() > 1 && group[0] == '0') return std::nullopt;
    digits += group;
  }
  return digits;
}

}  // namespace

std::optional<std::int64_t> parseEuroCents(std::string_view text) {
  std::string_view t = withoutCurrency(text);
  bool negative = false;
  // With the currency gone, the sign leads in both "-3 €" and "€ -3".
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t = trimmed(t.substr(1));
  }
  if (t.empty()) return std::nullopt;

  std::string_view whole = t;
  std::string_view cents;
  const std::size_t last = t.find_last_of(",.");
  if (last != std::string_view::npos) {
    const std::string_view tail = t.substr(last + 1);
    const bool once = t.find(t[last]) == last;
    if (once && (tail.size() == 1 || tail.size() == 2)) {
      whole = t.substr(0, last);
      cents = tail;
    }
  }
  for (char c : cents) {
    if (!isDigit(c)) return std::nullopt;
  }
  const auto digits = euroDigits(whole);
  if (!digits || (digits->empty() && cents.empty())) return std::nullopt;
  std::size_t lead = digits->find_first_not_of('0');
  const std::size_t significant = lead == std::string::npos ? 0 : digits->size() - lead;
  // Leading zeros don't count. Checking before the sum keeps `value` from overflowing.
  if (significant > kMaxEuroDigits) return std::nullopt;

  std::int64_t value = 0;
  for (char c : *digits) value = value * 10 + (c - '0');
  std::int64_t fraction = 0;
  for (char c : cents) fraction = fraction * 10 + (c - '0');
  // One decimal means tenths: "12,5" gives 5, then 50, and so 1250.
  if (cents.size() == 1) fraction *= 10;
  value = value * 100 + fraction;
  return negative ? -value : value;
}

}  // namespace vemo
