#pragma once
// The platform seam of the text functions: each is implemented twice, with ICU
// (unicode_platform_native.cpp) and with the browser's String and Intl functions
// (unicode_platform_wasm.cpp). Callers pass valid UTF-8 only (see sanitizeUtf8).
#include <string>
#include <string_view>

namespace vemo::text {

// Canonical decomposition (NFD).
std::string decomposeCanonical(std::string_view utf8);

// Full, locale-independent lower-casing, as String.prototype.toLowerCase (final sigma included).
std::string lowerCase(std::string_view utf8);

// Intl.Collator('sl') order: -1, 0 or 1.
int collateSlovenian(std::string_view a, std::string_view b);

}  // namespace vemo::text
