#pragma once
// Text folding for comparisons, slugs and title order.
//
// Titles and names are compared after folding: canonical decomposition, combining marks
// U+0300–U+036F removed, the letters that do not decompose (đ, ł, ß, ø) spelt out, lower case,
// white space collapsed and trimmed. Slugs are the folded text reduced to a-z, 0-9 and dashes:
//
//   normalizeText("  Čez   Đurđevac ")              == "cez durdevac"
//   slugify("Čez Đurđevac & Łódź – straße")         == "cez-durdevac-lodz-strasse"
//   compareTitles("Čebula", "Dom") < 0              // Slovenian order: c, č, d
//
// The Unicode parts (decomposition, lower case, collation) come from the platform: ICU natively,
// the browser's own functions inside WebAssembly. Both builds give the same answers; the shared
// call fixtures hold them to it.
#include <cstddef>
#include <string>
#include <string_view>

namespace vemo {

std::string normalizeText(std::string_view text);

// `max` is counted in characters of the slug (all ASCII).
std::string slugify(std::string_view text, std::size_t max = 60);

// Slovenian collation of two titles: negative, 0 or positive.
int compareTitles(std::string_view a, std::string_view b);

}  // namespace vemo
