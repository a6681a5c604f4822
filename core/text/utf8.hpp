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
#include <cstddef>
#include <string>
#include <string_view>

namespace vemo::text {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and advances `pos`; ill-formed input gives U+FFFD and
// advances past its maximal subpart.
char32_t decodeAt(std::string_view text, std::size_t& pos);

void appendUtf8(std::string& out, char32_t cp);

bool isAscii(std::string_view text);

std::string sanitizeUtf8(std::string_view text);

// Length of valid UTF-8 text in UTF-16 code units (JavaScript's `length`).
std::size_t utf16Length(std::string_view text);

// JavaScript's white space (the class \s and what trim() removes).
bool isJsSpace(char32_t cp);

}  // namespace vemo::text
