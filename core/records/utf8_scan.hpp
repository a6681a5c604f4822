#pragma once
// Code-point reading for the record checks.
//
// The checks count characters, find white space and letters, and fold case without a text
// library, so that they give the same answers natively and in WebAssembly (where there is no
// ICU). Invalid UTF-8 decodes to kBadCodePoint one byte at a time and never matches a letter,
// a digit or white space.
//
//   codePointCount("Čez")  == 3
//   isLetter(U'ž')         == true
//   foldCase(U'Š')         == U'š'
#include <cstddef>
#include <string_view>

namespace vemo {

inline constexpr char32_t kBadCodePoint = 0xFFFD;

class Utf8Reader {
 public:
  explicit Utf8Reader(std::string_view text) : text_(text) {}
  bool done() const { return pos_ >= text_.size(); }
  std::size_t offset() const { return pos_; }
  char32_t next() {
    unsigned char lead = static_cast<unsigned char>(text_[pos_]);
    if (lead < 0x80) {
      ++pos_;
      return lead;
    }
    return nextMultiByte();
  }

 private:
  char32_t nextMultiByte();

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Characters as the record limits count them: Unicode code points (lead bytes of valid UTF-8).
std::size_t codePointCount(std::string_view text);

// Unicode white space (the separators, tab, line breaks, no-break and ideographic spaces, BOM).
inline bool isWhiteSpace(char32_t c) {
  if (c < 0x80) return (c >= 0x09 && c <= 0x0D) || c == 0x20;
  return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Letters of the scripts a vault realistically holds: Latin with its extensions, Greek,
// Cyrillic, Armenian, Hebrew, Arabic, Indic, Thai, Georgian, Hangul, kana and CJK ideographs.
bool isLetter(char32_t c);

inline bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Simple lower-casing for ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
char32_t foldCase(char32_t c);

}  // namespace vemo
