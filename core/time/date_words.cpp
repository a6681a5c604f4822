/*
 * Turns single words into weekday numbers, month numbers, repeat names, minutes or small counts.
 * The public functions share one template that scans a constant table and compares whole words
 * byte for byte, so there is no trimming, case folding or prefix matching, and an unlisted word
 * gives nullopt. Accepting a new word only takes a new table entry.
 */
#include "core/time/date_words.hpp"

#include <utility>

namespace vemo {
namespace {

// The value type and table length are deduced from the table passed in. The first equal entry
// wins, so a duplicate key further down would have no effect.
template <class T, std::size_t N>
std::optional<T> find(const std::pair<std::string_view, T> (&table)[N], std::string_view word) {
  for (const auto& [name, value] : table)
    if (name == word) return value;
  return std::nullopt;
}

// Accented words are also listed without the accent, because the comparison is on bytes: "čet" and
// "cet" need an entry each.
constexpr std::pair<std::string_view, int> kWeekdays[] = {
    {"sun", 0}, {"sunday", 0}, {"ned", 0}, {"nedelja", 0},
    {"mon", 1}, {"monday", 1}, {"pon", 1}, {"ponedeljek", 1},
    {"tue", 2}, {"tues", 2}, {"tuesday", 2}, {"tor", 2}, {"torek", 2},
    {"wed", 3}, {"wednesday", 3}, {"sre", 3}, {"sreda", 3},
    {"thu", 4}, {"thur", 4}, {"thurs", 4}, {"thursday", 4}, {"čet", 4}, {"cet", 4},
    {"četrtek", 4}, {"cetrtek", 4},
    {"fri", 5}, {"friday", 5}, {"pet", 5}, {"petek", 5},
    {"sat", 6}, {"saturday", 6}, {"sob", 6}, {"sobota", 6},
};

constexpr std::pair<std::string_view, int> kMonths[] = {
    {"jan", 1}, {"january", 1}, {"januar", 1},
    {"feb", 2}, {"february", 2}, {"februar", 2},
    {"mar", 3}, {"march", 3}, {"marec", 3},
    {"apr", 4}, {"april", 4},
    {"may", 5}, {"maj", 5},
    {"jun", 6}, {"june", 6}, {"junij", 6},
    {"jul", 7}, {"july", 7}, {"julij", 7},
    {"aug", 8}, {"august", 8}, {"avg", 8}, {"avgust", 8},
    {"sep", 9}, {"sept", 9}, {"september", 9},
    {"oct", 10}, {"october", 10}, {"okt", 10}, {"oktober", 10},
    {"nov", 11}, {"november", 11},
    {"dec", 12}, {"december", 12},
};

// The right-hand names also stand as keys, so "weekly" maps to itself. The views point at string
// literals and stay valid after the call.
constexpr std::pair<std::string_view, std::string_view> kRepeats[] = {
    {"day", "daily"},     {"daily", "daily"},     {"dan", "daily"},
    {"week", "weekly"},   {"weekly", "weekly"},   {"teden", "weekly"},
    {"month", "monthly"}, {"monthly", "monthly"}, {"mesec", "monthly"},
    {"year", "yearly"},   {"yearly", "yearly"},   {"leto", "yearly"},
};

// Minutes in one unit, for a caller to multiply: 2 "days" make 2 × 1440 = 2880.
constexpr std::pair<std::string_view, int> kDurationUnits[] = {
    {"h", 60},   {"hour", 60},   {"hours", 60}, {"ur", 60},   {"d", 1440},    {"day", 1440},
    {"days", 1440}, {"m", 1},    {"min", 1},    {"mins", 1},  {"minutes", 1},
};

constexpr std::pair<std::string_view, int> kNumbers[] = {
    {"one", 1}, {"two", 2},   {"three", 3}, {"four", 4},    {"five", 5},    {"six", 6},
    {"seven", 7}, {"eight", 8}, {"nine", 9}, {"ten", 10}, {"eleven", 11}, {"twelve", 12},
};

}  // namespace

std::optional<int> weekdayWord(std::string_view word) { return find(kWeekdays, word); }
std::optional<int> monthWord(std::string_view word) { return find(kMonths, word); }
std::optional<std::string_view> repeatWord(std::string_view word) { return find(kRepeats, word); }
std::optional<int> durationUnitMinutes(std::string_view word) { return find(kDurationUnits, word); }
std::optional<int> numberWord(std::string_view word) { return find(kNumbers, word); }

}  // namespace vemo
