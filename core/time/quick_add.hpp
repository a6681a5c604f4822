#pragma once
// Quick add: one typed line becomes a todo (or a note) with its day, time, duration, deadline,
// reminder, repeat, context and people, each recognised phrase marked as a chip.
//
//   parseQuickAdd("Call Ana tomorrow 14:00 for 1h #site @bobby remind 15 min before",
//                 "2026-02-03", &vault)
//     → title "Call Ana @bobby", day 2026-02-04, time 14:00, duration 60, context the #site
//       project, people [bobby's person], reminder offset -15, and six chips in text order.
//
// Chip and suggestion positions are UTF-16 offsets into the whole text (the "note:" prefix
// included), the unit the page slices its own copy of the text by.
//
// Handles, tags and persons are looked up through `QuickAddLookup`, which the vault state
// implements; without one no context, person or suggestion is recognised.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

struct QuickAddChip {
  std::string kind;  // day, time, duration, deadline, reminder, repeat, context, unknown-tag, person
  std::size_t start = 0, end = 0;
  std::string raw;
  std::optional<std::string> value = std::nullopt;
  std::optional<std::string> id = std::nullopt;
  bool operator==(const QuickAddChip&) const = default;
};

struct QuickAddReminder {
  std::optional<std::string> at = std::nullopt;  // YYYY-MM-DDTHH:MM
  std::optional<long long> offset = std::nullopt;  // negative minutes
  bool operator==(const QuickAddReminder&) const = default;
};

struct QuickAddSuggestion {
  std::string id, label, word;
  std::size_t start = 0, end = 0;
  std::string insert;
  bool operator==(const QuickAddSuggestion&) const = default;
};

struct QuickAdd {
  std::string kind = "todo";
  std::string title;
  std::optional<std::string> day, time;
  std::optional<long long> duration;
  std::optional<std::string> deadline;
  std::optional<QuickAddReminder> reminder;
  std::optional<std::string> repeat, context;
  std::vector<std::string> people;
  std::vector<QuickAddChip> chips;
  std::optional<QuickAddSuggestion> suggestion;
};

struct QuickAddPerson {
  std::string id, title, handle;
};

class QuickAddLookup {
 public:
  virtual ~QuickAddLookup() = default;
  // The project or place whose tag is `tag` (lower case).
  virtual std::optional<std::string> contextByTag(std::string_view tag) const = 0;
  // The person or organisation whose handle is `handle` (lower case).
  virtual std::optional<std::string> personByHandle(std::string_view handle) const = 0;
  // Persons that may be suggested: not archived and not the user's own person record.
  virtual std::vector<QuickAddPerson> suggestablePersons() const = 0;
};

QuickAdd parseQuickAdd(std::string_view text, std::string_view today,
                       const QuickAddLookup* lookup = nullptr);

// A typed duration: a number (digits, optionally a decimal part after "." or ",") with a unit
// attached (h, m, min, d), or in the next word (any unit); minutes rounded. Gives the minutes
// and how many of the words it used.
struct TypedDuration {
  long long minutes;
  std::size_t words;
};
std::optional<TypedDuration> readTypedDuration(std::string_view word,
                                               std::optional<std::string_view> next);

}  // namespace vemo
