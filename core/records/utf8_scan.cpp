/*
 * Decodes UTF-8 by hand and sorts code points with fixed ranges and arithmetic. Utf8Reader::next
 * returns ASCII itself and comes here for a lead byte of 0x80 or above. codePointCount looks at
 * raw bytes without decoding, so on malformed text its total can differ from the number of next()
 * calls.
 */
#include "core/records/utf8_scan.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

namespace vemo {

char32_t Utf8Reader::nextMultiByte() {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
  unsigned char lead = byte(pos_);
  std::size_t len = 0;
  char32_t c = 0;
  char32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    len = 2, c = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3, c = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4, c = lead & 0x07, min = 0x10000;
  } else {
    // A stray continuation byte or a lead from 0xF8 up lands here.
    ++pos_;
    return kBadCodePoint;
  }
  if (pos_ + len > text_.size()) {
    ++pos_;
    return kBadCodePoint;
  }
  for (std::size_t i = 1; i < len; ++i) {
    unsigned char b = byte(pos_ + i);
    // Only the lead is skipped, so the byte that broke the sequence is read afresh: E2 41 gives
    // kBadCodePoint, then 'A'.
    if ((b & 0xC0) != 0x80) {
      ++pos_;
      return kBadCodePoint;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // The min test refuses overlong forms: C0 AF decodes to 0x2F, below 0x80. Surrogates and values
  // past the Unicode range go the same way.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos_;
    return kBadCodePoint;
  }
  pos_ += len;
  return c;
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
    // The shift puts each byte's bit 6 under its bit 7, so a high bit survives only for 10xxxxxx.
    // Bits crossing into the next byte land in its bit 0, which kHigh masks out.
    continuations += static_cast<std::size_t>(std::popcount(word & ~(word << 1) & kHigh));
  }
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++continuations;
  }
  return text.size() - continuations;
}

bool isLetter(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  struct Range {
    char32_t from, to;
  };
  static constexpr Range kLetters[] = {
      {0xAA, 0xAA},     {0xB5, 0xB5},     {0xBA, 0xBA},     {0xC0, 0xD6},     {0xD8, 0xF6},
      {0xF8, 0x2C1},    {0x2C6, 0x2D1},   {0x2E0, 0x2E4},   {0x370, 0x374},   {0x376, 0x37D},
      {0x386, 0x386},   {0x388, 0x3FF},   {0x400, 0x481},   {0x48A, 0x52F},   {0x531, 0x556},
      {0x561, 0x587},   {0x5D0, 0x5EA},   {0x620, 0x64A},   {0x671, 0x6D3},   {0x904, 0x939},
      {0x958, 0x961},   {0xE01, 0xE30},   {0x10A0, 0x10FF}, {0x1100, 0x11FF}, {0x1E00, 0x1FFF},
      {0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3},
      {0xF900, 0xFAFF}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},
  };
  for (const Range& r : kLetters) {
    // Stopping early needs kLetters sorted and free of overlaps; a range added out of order could
    // be missed.
    if (c < r.from) return false;
    if (c <= r.to) return true;
  }
  return false;
}

char32_t foldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;
  // Here the capital is the even code, so 0x160 becomes 0x161 and odd codes stay.
  if (c >= 0x100 && c <= 0x137) return c | 1;
  // Here the capital is the odd code: 0x17D becomes 0x17E.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

}  // namespace vemo
