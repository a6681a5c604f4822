/*
 * Cleans typed text for storage. Invalid UTF-8 is repaired before anything is counted, so cuts
 * fall between whole characters and never inside one.
 */
#include "core/text/entered_text.hpp"

#include "core/text/utf8.hpp"

namespace vemo {

std::string firstChars(std::string_view raw, std::size_t count) {
  const std::string clean = text::sanitizeUtf8(raw);
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < clean.size(); ++i) text::decodeAt(clean, pos);
  return clean.substr(0, pos);
}

std::string trimmedText(std::string_view raw, std::size_t limit) {
  // The cut comes before the trim, so leading blanks use up the limit: "  abc" with limit 3 gives
  // "a".
  const std::string clean = firstChars(raw, limit);
  std::size_t first = 0, end = 0, pos = 0;
  bool seen = false;
  while (pos < clean.size()) {
    const std::size_t at = pos;
    if (text::isWhiteSpace(text::decodeAt(clean, pos))) continue;
    if (!seen) first = at;
    seen = true;
    // Ends just after the last character that isn't white space, which keeps inner blanks.
    end = pos;
  }
  return seen ? clean.substr(first, end - first) : std::string();
}

}  // namespace vemo
