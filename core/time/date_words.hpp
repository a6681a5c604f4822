#pragma once
// The words typed dates are made of, in English and Slovenian. Every lookup takes a word that is
// already lower-cased:
//
//   weekdayWord("četrtek") == 4     monthWord("avg") == 8     repeatWord("vsak") == nullopt
//   repeatWord("teden") == "weekly"  durationUnitMinutes("ur") == 60   numberWord("seven") == 7
#include <optional>
#include <string_view>

namespace vemo {

std::optional<int> weekdayWord(std::string_view word);      // 0 = Sunday
std::optional<int> monthWord(std::string_view word);        // 1–12
std::optional<std::string_view> repeatWord(std::string_view word);  // daily … yearly
std::optional<int> durationUnitMinutes(std::string_view word);
std::optional<int> numberWord(std::string_view word);       // one … twelve

}  // namespace vemo
