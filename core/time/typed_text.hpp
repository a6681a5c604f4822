#pragma once
// Reading typed text for the date parsers: JavaScript's white space, lower-casing and words
// with their positions. Positions are counted in UTF-16 code units, the unit the page slices
// its strings by, so a chip's start and end can be used on the page's own copy of the text.
//
//   splitWords("Lunch  jutri")  → {"Lunch", 0, 5}, {"jutri", 7, 12}
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::typed {

// Lower case as String.prototype.toLowerCase; ASCII text needs no platform call.
std::string lower(std::string_view text);

// Removes JavaScript white space at both ends.
std::string_view trim(std::string_view text);

// Replaces every run of JavaScript white space by one blank.
std::string collapseBlanks(std::string_view text);

struct Word {
  std::string_view text;    // the word as typed (a view into the parsed text)
  std::size_t byteStart;    // in the parsed text
  std::size_t start, end;   // UTF-16 positions in the parsed text
};

// Runs of non-white characters. `unitOffset` is added to every UTF-16 position.
std::vector<Word> splitWords(std::string_view text, std::size_t unitOffset = 0);

// The position after any JavaScript white space at `pos`.
std::size_t skipBlanks(std::string_view text, std::size_t pos);

bool isAsciiDigit(char c);
bool allDigits(std::string_view text);
// Value of 1–9 ASCII digits (callers limit the length).
int digitsValue(std::string_view text);

}  // namespace vemo::typed
