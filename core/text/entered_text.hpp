#pragma once
// Text a user typed, made ready to store: valid UTF-8, white space trimmed the way the page's
// `trim()` does, and cut to a number of characters (code points).
//
//   trimmedText("  ana@example.com \n")      == "ana@example.com"
//   firstChars("Snoozed until tomorrow", 7)  == "Snoozed"
#include <cstddef>
#include <string>
#include <string_view>

namespace vemo {

std::string firstChars(std::string_view text, std::size_t count);
// Trimmed, after keeping at most `limit` characters.
std::string trimmedText(std::string_view text, std::size_t limit = std::string_view::npos);

}  // namespace vemo
