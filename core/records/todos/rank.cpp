#include "core/records/todos/rank.hpp"

#include "core/records/state/record_id.hpp"

namespace vemo {
namespace {

bool inAlphabet(char c) { return kRankAlphabet.find(c) != std::string_view::npos; }

constexpr std::size_t kIdPartLength = 26;

}  // namespace

std::size_t rankIntegerLength(char head) {
  if (head >= 'a' && head <= 'z') return static_cast<std::size_t>(head - 'a') + 2;
  // Counts down from Z: 'Z' gives 2, 'Y' gives 3 and 'A' gives 27.
  if (head >= 'A' && head <= 'Z') return static_cast<std::size_t>('Z' - head) + 2;
  return 0;
}

bool isValidRank(std::string_view rank) {
  if (rank.empty() || rank.size() > kMaxRankLength) return false;
  for (char c : rank) {
    if (!inAlphabet(c)) return false;
  }
  const std::size_t integer = rankIntegerLength(rank.front());
  if (integer == 0 || rank.size() < integer) return false;
  if (rank.size() > integer && rank.back() == '0') return false;
  // The smallest integer part is reserved: nothing could ever sort before it.
  return rank != "A" + std::string(26, '0');
}

std::string defaultRank(std::string_view id) {
  std::string part(localPart(id));
  for (char& c : part) {
    if (!inAlphabet(c)) c = '0';
  }
  part.resize(kIdPartLength, '0');
  return "a0" + part + "V";
}

std::string rankOf(const TodoView& view) {
  if (!view.rank().empty()) return std::string(view.rank());
  return defaultRank(view.id());
}

}  // namespace vemo
