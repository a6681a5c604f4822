#include "host/scripts/titlebar_script.hpp"

#include <array>

namespace vemo::host {
namespace {

// The placeholder literal in titlebar.js: a string literal itself, so the file stays valid
// JavaScript before assembly.
constexpr std::string_view kProductNamePlaceholder = "'@PLUME_PRODUCT_NAME@'";

void appendUnicodeEscape(std::string& out, unsigned codeUnit) {
  static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(codeUnit >> shift) & 0xfu];
}

}  // namespace

std::string jsonStringLiteral(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '<':
      case '>':
      case '&': appendUnicodeEscape(out, c); continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7f) {
      appendUnicodeEscape(out, c);
      continue;
    }
    // U+2028 and U+2029 (E2 80 A8/A9) end a line in older JavaScript parsers.
    if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xa8 ||
         static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
      appendUnicodeEscape(out, static_cast<unsigned char>(text[i + 2]) == 0xa8 ? 0x2028 : 0x2029);
      i += 2;
      continue;
    }
    out += static_cast<char>(c);
  }
  out += '"';
  return out;
}

std::string titlebarScript(std::string_view productName) {
  std::string script(titlebarScriptTemplate());
  const std::size_t at = script.find(kProductNamePlaceholder);
  // The build checks that titlebar.js holds the placeholder exactly once (see CMakeLists.txt).
  if (at != std::string::npos) {
    script.replace(at, kProductNamePlaceholder.size(), jsonStringLiteral(productName));
  }
  return script;
}

}  // namespace vemo::host
