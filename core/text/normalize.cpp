/*
 * Folds text to one comparable form, cuts slugs from that form and orders titles. normalizeText
 * sends ASCII through a byte loop and other text through sanitizing, decomposition, stripMarks and
 * lower-casing; both roads end in collapseSpaces. slugify starts from the folded result, while
 * compareTitles skips folding, so accents and case still count in its order.
 */
#include "core/text/normalize.hpp"

#include "core/text/unicode_platform.hpp"
#include "core/text/utf8.hpp"

namespace vemo {
namespace {

// Removes the combining marks and spells out the letters that have no decomposition.
std::string stripMarks(std::string_view decomposed) {
  std::string out;
  out.reserve(decomposed.size());
  for (std::size_t pos = 0; pos < decomposed.size();) {
    const char32_t cp = text::decodeAt(decomposed, pos);
    // decodeAt has already advanced pos, so skipping the mark cannot stall the loop: a decomposed
    // é arrives as e, then U+0301, and only the e is kept.
    if (cp >= 0x0300 && cp <= 0x036F) continue;
    switch (cp) {
      case U'đ': case U'Đ': out += 'd'; break;
      case U'ł': case U'Ł': out += 'l'; break;
      case U'ß': out += "ss"; break;
      case U'ø': case U'Ø': out += 'o'; break;
      default: text::appendUtf8(out, cp);
    }
  }
  return out;
}

std::string collapseSpaces(std::string_view folded) {
  std::string out;
  out.reserve(folded.size());
  bool pendingSpace = false;
  for (std::size_t pos = 0; pos < folded.size();) {
    const std::size_t begin = pos;
    const char32_t cp = text::decodeAt(folded, pos);
    if (text::isWhiteSpace(cp)) {
      pendingSpace = true;
      continue;
    }
    // A blank is written only once a visible character follows, so trailing blanks never reach out
    // and leading ones find it empty.
    if (pendingSpace && !out.empty()) out += ' ';
    pendingSpace = false;
    out.append(folded.substr(begin, pos - begin));
  }
  return out;
}

}  // namespace

std::string normalizeText(std::string_view input) {
  std::string folded;
  if (text::isAscii(input)) {
    // Decomposition and lower-casing of ASCII need no platform call.
    folded.assign(input);
    for (char& c : folded)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  } else {
    const std::string valid = text::sanitizeUtf8(input);
    // Decomposition must come first: a composed č is a single code point with no separate mark to
    // remove.
    folded = text::lowerCase(stripMarks(text::decomposeCanonical(valid)));
  }
  return collapseSpaces(folded);
}

std::string slugify(std::string_view input, std::size_t max) {
  const std::string folded = normalizeText(input);
  std::string slug;
  slug.reserve(folded.size());
  bool pendingDash = false;
  for (char c : folded) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      if (pendingDash && !slug.empty()) slug += '-';
      pendingDash = false;
      slug += c;
    } else {
      pendingDash = true;  // '&', blanks and every non-ASCII byte alike
    }
  }
  // The slug is ASCII, so a cut cannot split a character. A max of 0 empties it and gives
  // "untitled".
  if (slug.size() > max) slug.resize(max);
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug.empty() ? "untitled" : slug;
}

int compareTitles(std::string_view a, std::string_view b) {
  return text::collateSlovenian(text::sanitizeUtf8(a), text::sanitizeUtf8(b));
}

}  // namespace vemo
