#pragma once
// UTF-8 reading and writing shared by both builds.
//
// Text arrives as bytes from the page, the tool and the vault; nothing guarantees it is valid
// UTF-8. `sanitizeUtf8` replaces every ill-formed sequence with U+FFFD exactly as the page's
// TextDecoder does (one replacement per maximal subpart), so that the native and WebAssembly
// builds hand the same text to their platform functions:
//
//   sanitizeUtf8("a\xC3(")  == "a\uFFFD("
//   utf16Length("a😀")       == 3      // positions the page uses count UTF-16 code units
//   codePointCount("Čez")    == 3      // the record limits count code points
//
//   for (Utf8Reader r(text); !r.done();) use(r.next());
#include <cstddef>
#include <string>
#include <string_view>

namespace vemo::text {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and advances `pos`; ill-formed input gives U+FFFD and
// advances past its maximal subpart.
char32_t decodeAt(std::string_view text, std::size_t& pos);

// The same, with a short road for ASCII, as most texts are long runs of it.
inline char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  return decodeAt(text, pos);
}

// The code points of a text one by one, as `nextCodePoint` reads them.
class Utf8Reader {
 public:
  explicit Utf8Reader(std::string_view text) : text_(text) {}
  bool done() const { return pos_ >= text_.size(); }
  std::size_t offset() const { return pos_; }
  char32_t next() { return nextCodePoint(text_, pos_); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Characters as the record limits count them: every byte that is not a continuation byte
// (10xxxxxx), so valid UTF-8 counts its code points.
std::size_t codePointCount(std::string_view text);

void appendUtf8(std::string& out, char32_t cp);

bool isAscii(std::string_view text);

std::string sanitizeUtf8(std::string_view text);

// Length of valid UTF-8 text in UTF-16 code units (JavaScript's `length`).
std::size_t utf16Length(std::string_view text);

// White space beyond ASCII, for `isWhiteSpace`.
bool isWhiteSpaceBeyondAscii(char32_t cp);

// White space: JavaScript's class \s and what its trim() removes, which is Unicode's
// White_Space without U+0085, plus the byte order mark. Typed text is mostly ASCII, which is
// answered here without a call.
inline bool isWhiteSpace(char32_t cp) {
  return cp < 0x80 ? cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) : isWhiteSpaceBeyondAscii(cp);
}

}  // namespace vemo::text
