#pragma once
// Letters and case without a text library, so that the record checks give the same answers
// natively and in WebAssembly (where there is no ICU).
//
//   isLetter(U'ž')   == true
//   foldCase(U'Š')   == U'š'
namespace vemo::text {

// Letters of the scripts a vault realistically holds: Latin with its extensions, Greek,
// Cyrillic, Armenian, Hebrew, Arabic, Indic, Thai, Georgian, Hangul, kana and CJK ideographs.
bool isLetter(char32_t c);

inline bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Simple lower-casing for ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
char32_t foldCase(char32_t c);

}  // namespace vemo::text
