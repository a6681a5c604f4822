/*
 * Converts between bytes and Base64 text, using one alphabet for writing and a reverse table built
 * from it at compile time for reading. decodedBase64Size and decodeBase64 both start from
 * `unpadded`, so they agree on which text decodes, and the size is found without building the
 * bytes. isBase64Text looks at characters alone: it passes "A", which does not decode.
 */
#include "core/vault/envelope_base64.hpp"

#include <array>
#include <cstdint>

namespace vemo {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// One entry for each byte value, with -1 for bytes outside the alphabet, so a lookup by unsigned
// char cannot leave the array.
constexpr std::array<std::int8_t, 256> kValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return values;
}();

// The text without its padding, or nullopt when it cannot decode. Padding is dropped only
// when the whole text is a multiple of four long; a remainder of one sextet is never a byte.
std::optional<std::string_view> unpadded(std::string_view text) {
  if (text.size() % 4 == 0) {
    if (text.ends_with("==")) {
      text.remove_suffix(2);
    } else if (text.ends_with('=')) {
      text.remove_suffix(1);
    }
  }
  if (text.size() % 4 == 1) return std::nullopt;
  // Also catches padding that was not dropped: "AQ=" is three long, keeps its sign and fails here.
  for (char c : text)
    if (kValues[static_cast<unsigned char>(c)] < 0) return std::nullopt;
  return text;
}

}  // namespace

std::string encodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes make 24 bits, cut into four sextets: 01 02 03 gives 0, 16, 8, 3, which is
    // "AQID".
    const std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += kAlphabet[n & 63];
  }
  if (const std::size_t left = bytes.size() - i; left > 0) {
    // One byte left gives two letters and "==", two give three letters and "=". The missing low
    // bits are zero.
    const std::uint32_t n = byte(i) << 16 | (left == 2 ? byte(i + 1) << 8 : 0);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += left == 2 ? kAlphabet[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

bool isBase64Text(std::string_view text) {
  std::size_t end = text.size();
  for (int pads = 0; pads < 2 && end > 0 && text[end - 1] == '='; ++pads) --end;
  for (std::size_t i = 0; i < end; ++i)
    if (kValues[static_cast<unsigned char>(text[i])] < 0) return false;
  return true;
}

std::optional<std::size_t> decodedBase64Size(std::string_view text) {
  auto body = unpadded(text);
  if (!body) return std::nullopt;
  // Rounds down, dropping the spare bits: three letters hold 18 bits, so two bytes.
  return body->size() * 6 / 8;
}

std::optional<std::string> decodeBase64(std::string_view text) {
  auto body = unpadded(text);
  if (!body) return std::nullopt;
  std::string out;
  out.reserve(body->size() * 6 / 8);
  std::uint32_t bits = 0;
  int held = 0;
  for (char c : *body) {
    // Used bits are never cleared; they move up and the mask hides them. `held` counts the unused
    // low bits and is at most 6 between letters. What remains at the end is dropped.
    bits = bits << 6 | static_cast<std::uint32_t>(kValues[static_cast<unsigned char>(c)]);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out += static_cast<char>(bits >> held & 0xff);
    }
  }
  return out;
}

}  // namespace vemo
