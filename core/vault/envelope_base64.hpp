#pragma once
// Base64 as the envelope writes it: the standard alphabet with `=` padding.
//
//   encodeBase64("\x01\x02\x03")   → "AQID"
//   decodeBase64("AQID")           → "\x01\x02\x03"
//   decodeBase64("AQI")            → "\x01\x02"   (padding may be left off, as the browser's atob allows)
//   decodeBase64("A")              → nullopt
//
// Decoding accepts exactly what the page's `atob` accepts for text of Base64 letters, digits,
// `+`, `/` and trailing `=` (the forgiving decode of the web platform, without its whitespace
// removal), so an envelope the core passes always decodes in the page to the same bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

std::string encodeBase64(std::string_view bytes);

// Whether the text is Base64 letters, digits, `+` and `/` followed by at most two `=`.
bool isBase64Text(std::string_view text);

// The number of bytes the text decodes to, or nullopt when it does not decode.
std::optional<std::size_t> decodedBase64Size(std::string_view text);

std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace vemo
