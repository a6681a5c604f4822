/*
 * Reads and writes UTF-8 one code point at a time and builds cleaning and counting on that.
 * decodeAt does the strict checking and moves pos forward by at least one byte, which is what ends
 * the loops in sanitizeUtf8 and utf16Length. codePointCount works on the bytes alone and decodes
 * nothing.
 */
#include "core/text/utf8.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace vemo::text {

char32_t decodeAt(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The caller must keep pos below text.size(); the lead byte is read without a bounds check.
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t need;
  char32_t cp;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall to the last branch
  // together with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    cp = lead & 0x0F;
    // A smaller second byte would be an overlong form: E0 80 80 would spell U+0000 in three bytes.
    // The 0x90 bound after F0 does the same job, and 0x8F after F4 stops at U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++pos;
    return kReplacement;
  }
  std::size_t i = pos + 1;
  for (std::size_t k = 0; k < need; ++k, ++i) {
    if (i >= text.size()) {
      pos = i;
      return kReplacement;
    }
    const unsigned char b = byte(i);
    const unsigned char lo = k == 0 ? low : 0x80, hi = k == 0 ? high : 0xBF;
    if (b < lo || b > hi) {
      // In "a\xC3(" the lead C3 is at 1 and '(' at 2 fails the test, so pos becomes 2 and '(' is
      // read next as itself.
      pos = i;  // the maximal subpart ends before the offending byte
      return kReplacement;
    }
    // Each continuation byte adds six bits: for č, C4 8D, 0x04 shifted by six and joined with 0x0D
    // gives 0x10D.
    cp = (cp << 6) | (b & 0x3F);
  }
  pos = i;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string sanitizeUtf8(std::string_view text) {
  if (isAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) appendUtf8(out, decodeAt(text, pos));
  return out;
}

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  // Code points from U+10000 up take a surrogate pair in UTF-16.
  for (std::size_t pos = 0; pos < text.size();) units += decodeAt(text, pos) >= 0x10000 ? 2 : 1;
  return units;
}

std::size_t codePointCount(std::string_view text) {
  // Every byte starts a code point except continuation bytes (10xxxxxx); eight bytes at a time,
  // as most texts are long runs of ASCII.
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  std::size_t continuations = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & kHigh) == 0) continue;
    // The shift brings bit 6 of each byte under its bit 7, so one high bit is left for each byte
    // of the form 10xxxxxx. In C4 8C (Č), C4 has bit 6 set and drops out, 8C stays, and the count
    // is 1. Bits that cross into the next byte land in bit 0 and are masked off, so byte order
    // does not matter.
    continuations += static_cast<std::size_t>(std::popcount(word & ~(word << 1) & kHigh));
  }
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++continuations;
  }
  return text.size() - continuations;
}

bool isWhiteSpaceBeyondAscii(char32_t cp) {
  switch (cp) {
    case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

}  // namespace vemo::text
