/*
 * Splits an id at its first colon, so any later colon belongs to the rest: "a:b:c" has the kind
 * "a" and the local part "b:c". The kind and the local part are views, not copies, so the text
 * behind the id must outlive them.
 */
#include "core/records/state/record_id.hpp"

#include "core/text/utf8.hpp"

namespace vemo {

bool isRecordId(std::string_view id) {
  std::size_t colon = id.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  for (char c : id.substr(0, colon)) {
    if (c < 'a' || c > 'z') return false;
  }
  std::string_view rest = id.substr(colon + 1);
  std::size_t count = 0;
  // The limit of 200 counts decoded characters, not bytes, so the rest may be longer than 200
  // bytes.
  for (text::Utf8Reader r(rest); !r.done();) {
    char32_t c = r.next();
    // Bytes that decode to the replacement character make the whole id invalid.
    if (c == text::kReplacement || text::isWhiteSpace(c)) return false;
    if (++count > 200) return false;
  }
  return count >= 1;
}

std::string_view idKind(std::string_view id) {
  std::size_t colon = id.find(':');
  if (colon == std::string_view::npos) return {};
  std::string_view prefix = id.substr(0, colon);
  if (prefix == "todo" || prefix == "event" || prefix == "note") return "item";
  return prefix;
}

std::string_view localPart(std::string_view id) {
  std::size_t colon = id.find(':');
  return colon == std::string_view::npos ? id : id.substr(colon + 1);
}

bool isMailThreadId(std::string_view id) {
  constexpr std::string_view kPrefix = "mail:t_";
  if (!id.starts_with(kPrefix)) return false;
  std::string_view rest = id.substr(kPrefix.size());
  if (rest.size() < 16 || rest.size() > 64) return false;
  for (char c : rest) {
    if (!((c >= 'a' && c <= 'z') || (c >= '2' && c <= '7'))) return false;
  }
  return true;
}

}  // namespace vemo
