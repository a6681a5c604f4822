/*
 * Walks UTF-8 text one code point at a time to trim it, collapse its blanks or split it into
 * words. Each walk relies on nextCodePoint moving `pos` past the character it reads, so the start
 * is saved first wherever it is needed. trim and splitWords return views into the input, which
 * must outlive their results.
 */
#include "core/time/typed_text.hpp"

#include "core/text/unicode_platform.hpp"
#include "core/text/utf8.hpp"

namespace vemo::typed {

std::string lower(std::string_view input) {
  if (text::isAscii(input)) {
    std::string out(input);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  // Sanitizing and lower-casing can change the byte length, so byte positions in the result need
  // not fit the input.
  return text::lowerCase(text::sanitizeUtf8(input));
}

std::string_view trim(std::string_view input) {
  std::size_t begin = 0, end = input.size();
  while (begin < end) {
    std::size_t pos = begin;
    if (!text::isWhiteSpace(text::nextCodePoint(input, pos))) break;
    begin = pos;
  }
  // Scan forward and remember the end of the last non-blank character.
  std::size_t lastEnd = begin;
  for (std::size_t pos = begin; pos < end;) {
    if (!text::isWhiteSpace(text::nextCodePoint(input, pos))) lastEnd = pos;
  }
  // If the input is all blanks, `lastEnd` still equals `begin` and the result is empty.
  return input.substr(begin, lastEnd - begin);
}

// Blanks at the ends are collapsed, not removed: two blanks, "a", a tab and "b" become " a b".
std::string collapseBlanks(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  bool inBlank = false;
  for (std::size_t pos = 0; pos < input.size();) {
    const std::size_t begin = pos;
    if (text::isWhiteSpace(text::nextCodePoint(input, pos))) {
      if (!inBlank) out += ' ';
      inBlank = true;
    } else {
      inBlank = false;
      out.append(input.substr(begin, pos - begin));
    }
  }
  return out;
}

std::vector<Word> splitWords(std::string_view input, std::size_t unitOffset) {
  std::vector<Word> words;
  // `units` counts UTF-16 and includes the offset, while byteStart counts bytes of this input
  // alone. In "😀 a" the second word starts at unit 3 but at byte 5.
  std::size_t units = unitOffset;
  bool inWord = false;
  for (std::size_t pos = 0; pos < input.size();) {
    const std::size_t begin = pos;
    const char32_t cp = text::nextCodePoint(input, pos);
    if (text::isWhiteSpace(cp)) {
      if (inWord) {
        Word& w = words.back();
        w.text = input.substr(w.byteStart, begin - w.byteStart);
        w.end = units;
      }
      inWord = false;
    } else if (!inWord) {
      // The text and end are placeholders until the next blank, or the end of the input, closes
      // the word.
      words.push_back(Word{{}, begin, units, units});
      inWord = true;
    }
    units += cp >= 0x10000 ? 2 : 1;
  }
  // A word that runs to the end of the input met no blank to close it.
  if (inWord) {
    Word& w = words.back();
    w.text = input.substr(w.byteStart);
    w.end = units;
  }
  return words;
}

std::size_t skipBlanks(std::string_view input, std::size_t pos) {
  while (pos < input.size()) {
    std::size_t next = pos;
    if (!text::isWhiteSpace(text::nextCodePoint(input, next))) break;
    pos = next;
  }
  return pos;
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!isAsciiDigit(c)) return false;
  return true;
}

// The characters are not checked, so callers test them with allDigits first. Leading zeros are
// harmless: "07" gives 7.
int digitsValue(std::string_view text) {
  int n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  return n;
}

}  // namespace vemo::typed
