#include "core/time/quick_add.hpp"

#include "core/text/normalize.hpp"
#include "core/text/utf8.hpp"
#include "core/time/date_values.hpp"
#include "core/time/date_words.hpp"
#include "core/time/parse_day.hpp"
#include "core/time/typed_text.hpp"

#include <algorithm>
#include <cmath>

namespace vemo {
namespace {

using typed::allDigits;
using typed::isAsciiDigit;

// Durations beyond this many minutes are not read as durations (they would lose precision as
// numbers on the page).
constexpr double kMaxDurationMinutes = 9007199254740991.0;

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isTagChar(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '-'; }
bool isFinalPunctuation(char c) { return std::string_view(".,;:!?").find(c) != std::string_view::npos; }

// 1–2 digits, a colon (or a full stop when allowed), two digits, naming a valid clock.
std::optional<std::string> clockWord(std::string_view word, bool allowStop) {
  const auto sep = word.find_first_of(allowStop ? ":." : ":");
  // The size test demands exactly two characters after the separator: 9:30 passes with sep 1 and
  // size 4, while 9:3 and 9:300 do not. parseClock then refuses values such as 24:00.
  if (sep == std::string_view::npos || sep < 1 || sep > 2 || word.size() != sep + 3) return std::nullopt;
  if (!allDigits(word.substr(0, sep)) || !allDigits(word.substr(sep + 1))) return std::nullopt;
  return parseClock(word);
}

// "#" + a letter + letters, digits or dashes + at most one final punctuation mark.
std::optional<std::string> tagOf(std::string_view word) {
  if (word.size() < 2 || word[0] != '#' || !isAsciiLetter(word[1])) return std::nullopt;
  std::size_t end = 2;
  while (end < word.size() && isTagChar(word[end])) ++end;
  // One closing mark is dropped from the tag: in #site! the scan stops at end 5 of 6 and the tag
  // is site. With two marks, as in #site!!, the word is no tag.
  if (end + 1 == word.size() && isFinalPunctuation(word[end])) return typed::lower(word.substr(1, end - 1));
  if (end != word.size()) return std::nullopt;
  return typed::lower(word.substr(1));
}

// "@" + a letter or digit + letters, digits or dashes; gives the matched length.
std::size_t handleLength(std::string_view word) {
  if (word.size() < 2 || word[0] != '@' || !(isAsciiLetter(word[1]) || isAsciiDigit(word[1]))) return 0;
  std::size_t end = 2;
  while (end < word.size() && isTagChar(word[end])) ++end;
  return end;
}

bool isPlusForm(std::string_view w) {
  if (w.size() < 3 || w.size() > 5 || w[0] != '+') return false;
  return allDigits(w.substr(1, w.size() - 2)) && (w.back() == 'd' || w.back() == 'w');
}

// D.M. or D.M.YYYY in one word.
bool isCompactDate(std::string_view w) {
  const auto first = w.find('.');
  if (first < 1 || first > 2 || first == std::string_view::npos || !allDigits(w.substr(0, first))) return false;
  const auto second = w.find('.', first + 1);
  // Without a second full stop the word is not a date, so 3.2 stays ordinary text while 3.2. and
  // 3.2.2026 are accepted.
  if (second == std::string_view::npos) return false;
  const auto month = w.substr(first + 1, second - first - 1);
  if (month.empty() || month.size() > 2 || !allDigits(month)) return false;
  const auto year = w.substr(second + 1);
  return year.empty() || (year.size() == 4 && allDigits(year));
}

bool isDayNumberWord(std::string_view w) {  // "5."
  return (w.size() == 2 || w.size() == 3) && w.back() == '.' && allDigits(w.substr(0, w.size() - 1));
}

bool isMonthNumberWord(std::string_view w) {  // "3" or "3."
  const std::string_view digits = !w.empty() && w.back() == '.' ? w.substr(0, w.size() - 1) : w;
  return !digits.empty() && digits.size() <= 2 && allDigits(digits);
}

// Checks only the shape; 2026-02-30 passes here and is refused later by parseDay.
bool isDayText(std::string_view w) {
  return w.size() == 10 && w[4] == '-' && w[7] == '-' && allDigits(w.substr(0, 4)) &&
         allDigits(w.substr(5, 2)) && allDigits(w.substr(8, 2));
}

struct Phrase {
  std::string value;
  std::size_t words;
};

class Walker {
 public:
  Walker(std::string_view text, std::vector<typed::Word> words, std::string_view today,
         const QuickAddLookup* lookup, QuickAdd& out)
      : text_(text), words_(std::move(words)), today_(today), lookup_(lookup), out_(out),
        note_(out.kind == "note") {
    lower_.reserve(words_.size());
    for (const auto& w : words_) lower_.push_back(typed::lower(w.text));
    consumed_.assign(words_.size(), false);
  }

  void walk();
  void finish(bool suggest);

 private:
  // Gives an empty view past the last word, which lets readers look ahead without checking bounds.
  std::string_view lowerAt(std::size_t i) const {
    return i < lower_.size() ? std::string_view(lower_[i]) : std::string_view();
  }
  void chip(std::string kind, std::size_t first, std::size_t count, std::optional<std::string> value,
            std::optional<std::string> id = std::nullopt, bool consume = true);
  std::optional<Phrase> dayPhrase(std::size_t i) const;
  bool context(std::size_t i);
  bool person(std::size_t i);
  bool reminder(std::size_t i);
  bool duration(std::size_t i);
  bool deadline(std::size_t i);
  bool repeat(std::size_t i);
  bool clock(std::size_t i);
  bool day(std::size_t i);
  void suggestPerson();

  std::string_view text_;
  std::vector<typed::Word> words_;
  std::vector<std::string> lower_;
  std::vector<bool> consumed_;
  std::string_view today_;
  const QuickAddLookup* lookup_;
  QuickAdd& out_;
  bool note_;  // a note takes only handles; its kind is fixed before the walk
  // Clock of an absolute reminder, held back until finish because the day may come later in the
  // line. While it is set, out_.reminder is set too.
  std::optional<std::string> reminderClock_;
};

void Walker::chip(std::string kind, std::size_t first, std::size_t count,
                  std::optional<std::string> value, std::optional<std::string> id, bool consume) {
  // count must be at least 1 and the range must lie within words_. Byte positions cut the raw
  // text, inner blanks included, out of text_, while start and end are the UTF-16 positions kept
  // with the words.
  const auto& a = words_[first];
  const auto& b = words_[first + count - 1];
  out_.chips.push_back(QuickAddChip{std::move(kind), a.start, b.end,
                                    std::string(text_.substr(a.byteStart, b.byteStart + b.text.size() - a.byteStart)),
                                    std::move(value), std::move(id)});
  if (consume)
    for (std::size_t k = first; k < first + count; ++k) consumed_[k] = true;
}

// Matches words by shape and then lets parseDay resolve them, which may still refuse. A word
// outside these shapes, such as yesterday, stays in the title.
std::optional<Phrase> Walker::dayPhrase(std::size_t i) const {
  const std::string_view w = lowerAt(i);
  auto resolved = [&](std::string_view phrase, std::size_t count) -> std::optional<Phrase> {
    auto d = parseDay(phrase, today_);
    if (!d) return std::nullopt;
    return Phrase{*d, count};
  };
  if (w == "today" || w == "danes" || w == "tomorrow" || w == "jutri" || weekdayWord(w) ||
      isPlusForm(w) || isCompactDate(w) || isDayText(w))
    return resolved(w, 1);
  if (w == "next" && lowerAt(i + 1) == "week") return resolved("next week", 2);
  if (isDayNumberWord(w) && isMonthNumberWord(lowerAt(i + 1))) {
    const std::string_view month = lowerAt(i + 1);
    const std::string_view year = lowerAt(i + 2);
    // The year counts only after a month with a full stop: 5. 3. 2027 takes three words, but 5. 3
    // 2027 takes two and leaves 2027 behind. month is not empty here, so back() is valid.
    if (month.back() == '.' && year.size() == 4 && allDigits(year))
      return resolved(std::string(w) + " " + std::string(month) + " " + std::string(year), 3);
    return resolved(std::string(w) + " " + std::string(month), 2);
  }
  return std::nullopt;
}

bool Walker::context(std::size_t i) {
  if (note_) return false;
  auto tag = tagOf(words_[i].text);
  if (!tag) return false;
  auto id = lookup_ ? lookup_->contextByTag(*tag) : std::nullopt;
  if (!id) {
    chip("unknown-tag", i, 1, *tag, std::nullopt, false);
  } else if (!out_.context) {
    out_.context = *id;
    chip("context", i, 1, *tag, *id);
  }
  // Also true for a second known tag, which gets no chip and stays in the title because the first
  // context is kept.
  return true;
}

bool Walker::person(std::size_t i) {
  const std::size_t length = handleLength(words_[i].text);
  if (length == 0) return false;
  const std::string handle = typed::lower(words_[i].text.substr(1, length - 1));
  auto id = lookup_ ? lookup_->personByHandle(handle) : std::nullopt;
  if (id) {
    if (std::find(out_.people.begin(), out_.people.end(), *id) == out_.people.end())
      out_.people.push_back(*id);
    // The chip covers only the handle, so in @bobby's it ends after @bobby, and the word is left
    // unconsumed to keep the mention in the title. A handle is plain ASCII, so its byte length
    // equals its UTF-16 length.
    const auto& w = words_[i];
    out_.chips.push_back(QuickAddChip{"person", w.start, w.start + length,
                                      std::string(w.text.substr(0, length)), handle, *id});
  }
  return true;
}

bool Walker::reminder(std::size_t i) {
  const std::string_view w = lowerAt(i);
  if (w != "remind" && w != "opomni" && w != "\u23F0") return false;
  std::size_t j = i + 1;
  if (lowerAt(j) == "at" || lowerAt(j) == "ob") ++j;
  if (j >= words_.size()) return false;
  // The clock is tried before the duration: 9.30 becomes 09:30, while 1.5 has only one digit after
  // the stop and is left for readTypedDuration.
  if (auto clock = clockWord(lowerAt(j), true)) {
    reminderClock_ = *clock;
    out_.reminder = QuickAddReminder{};
    chip("reminder", i, j - i + 1, *clock);
    return true;
  }
  auto d = readTypedDuration(lowerAt(j), j + 1 < words_.size() ? std::optional(lowerAt(j + 1)) : std::nullopt);
  if (!d) return false;
  std::size_t last = j + d->words - 1;
  if (lowerAt(last + 1) == "before" || lowerAt(last + 1) == "prej") ++last;
  // A later reminder replaces an earlier one. Without this reset, finish would add the earlier
  // clock to the new offset reminder.
  reminderClock_.reset();
  out_.reminder = QuickAddReminder{std::nullopt, -d->minutes};
  chip("reminder", i, last - i + 1, std::to_string(-d->minutes));
  return true;
}

bool Walker::duration(std::size_t i) {
  const std::string_view w = lowerAt(i);
  if ((w != "for" && w != "za") || i + 1 >= words_.size()) return false;
  auto d = readTypedDuration(lowerAt(i + 1), i + 2 < words_.size() ? std::optional(lowerAt(i + 2)) : std::nullopt);
  if (!d) return false;
  out_.duration = d->minutes;
  chip("duration", i, d->words + 1, std::to_string(d->minutes));
  return true;
}

bool Walker::deadline(std::size_t i) {
  const std::string_view w = lowerAt(i);
  if (w != "due" && w != "rok") return false;
  // Reading on from the keyword takes the date before day can claim it: due fri sets the deadline
  // and leaves day empty.
  auto phrase = dayPhrase(i + 1);
  if (!phrase) return false;
  out_.deadline = phrase->value;
  chip("deadline", i, phrase->words + 1, phrase->value);
  return true;
}

bool Walker::repeat(std::size_t i) {
  const std::string_view w = lowerAt(i);
  if (w != "every" && w != "vsak" && w != "vsako" && w != "vsaki") return false;
  auto value = repeatWord(lowerAt(i + 1));
  if (!value) return false;
  out_.repeat = std::string(*value);
  chip("repeat", i, 2, std::string(*value));
  return true;
}

bool Walker::clock(std::size_t i) {
  // No full stop is allowed here, so 9.30 in running text stays in the title; only a reminder
  // accepts it as a clock.
  auto value = clockWord(lowerAt(i), false);
  if (!value) return false;
  if (!out_.time) {
    out_.time = *value;
    chip("time", i, 1, *value);
  }
  return true;
}

bool Walker::day(std::size_t i) {
  if (out_.day) return false;
  auto phrase = dayPhrase(i);
  if (!phrase) return false;
  out_.day = phrase->value;
  chip("day", i, phrase->words, phrase->value);
  return true;
}

void Walker::walk() {
  for (std::size_t i = 0; i < words_.size(); ++i) {
    // Words taken by an earlier phrase are skipped, so the value after a keyword is not read
    // twice.
    if (consumed_[i]) continue;
    if (context(i) || person(i) || note_) continue;
    if (reminder(i) || duration(i) || deadline(i) || repeat(i) || clock(i) || day(i)) continue;
  }
}

// The name a person goes by in quick add: the first word of a multi-word title, unless the title
// names a couple or a family.
std::string shortName(std::string_view title) {
  const auto words = typed::splitWords(title);
  if (words.empty()) return "";
  bool family = title.find('&') != std::string_view::npos;
  for (const auto& w : words) family = family || normalizeText(w.text) == "family";
  return words.size() > 1 && !family ? std::string(words[0].text) : std::string(typed::trim(title));
}

void Walker::suggestPerson() {
  const auto persons = lookup_->suggestablePersons();
  if (persons.empty()) return;
  // person points into persons, which must stay unchanged while folded is in use.
  struct Folded {
    const QuickAddPerson* person;
    std::string shortName, shortFolded, handleFolded;
  };
  std::vector<Folded> folded;
  folded.reserve(persons.size());
  for (const auto& p : persons) {
    std::string name = shortName(p.title);
    std::string nameFolded = normalizeText(name);
    folded.push_back(Folded{&p, std::move(name), std::move(nameFolded), normalizeText(p.handle)});
  }
  for (std::size_t i = 0; i < words_.size(); ++i) {
    if (consumed_[i]) continue;
    std::string_view word = words_[i].text;
    while (!word.empty() && isFinalPunctuation(word.back())) word.remove_suffix(1);
    if (word.empty() || word[0] == '@' || word[0] == '#' || text::utf16Length(word) < 3) continue;
    const std::string key = normalizeText(word);
    const Folded* match = nullptr;
    int matches = 0;
    for (const auto& f : folded) {
      if (f.shortFolded == key || f.handleFolded == key) {
        match = &f;
        ++matches;
      }
    }
    // Exactly one person must match, by short name or handle; with two Milas the word mila is
    // passed over and the search goes on. The count is tested first because match is null when
    // nobody matched.
    if (matches != 1 ||
        std::find(out_.people.begin(), out_.people.end(), match->person->id) != out_.people.end())
      continue;
    out_.suggestion = QuickAddSuggestion{match->person->id, "Link @" + match->shortName + "?",
                                         std::string(word), words_[i].start,
                                         words_[i].start + text::utf16Length(word),
                                         "@" + match->person->handle};
    return;
  }
}

void Walker::finish(bool suggest) {
  // Runs after the walk so that a day found behind the reminder counts; with no day, the date part
  // of today is used.
  if (reminderClock_) out_.reminder->at = out_.day.value_or(std::string(today_.substr(0, 10))) + "T" + *reminderClock_;
  // A time alone implies 30 minutes and today. A reminder clock does not, as it leaves time unset.
  if (out_.time && !out_.duration) out_.duration = 30;
  if (out_.time && !out_.day) out_.day = std::string(today_.substr(0, 10));
  std::string title;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    if (consumed_[i]) continue;
    if (!title.empty()) title += ' ';
    title += words_[i].text;
  }
  // Closes the gap left when the phrase before a lone mark was consumed: buy milk tomorrow ! is
  // joined as buy milk ! and ends as buy milk!
  if (title.size() >= 2 && isFinalPunctuation(title.back()) && title[title.size() - 2] == ' ')
    title.erase(title.size() - 2, 1);
  out_.title = std::string(typed::trim(title));
  std::stable_sort(out_.chips.begin(), out_.chips.end(),
                   [](const QuickAddChip& a, const QuickAddChip& b) { return a.start < b.start; });
  if (suggest) suggestPerson();
}

// Length in bytes of a leading "note:" (any case, blanks around it), or 0.
std::size_t notePrefix(std::string_view text) {
  std::size_t pos = typed::skipBlanks(text, 0);
  if (text.size() < pos + 4 || typed::lower(text.substr(pos, 4)) != "note") return 0;
  pos = typed::skipBlanks(text, pos + 4);
  // Only blanks may stand between the word and the colon, so notes: gives 0. A match gives at
  // least 5, so 0 can only mean no prefix.
  if (pos >= text.size() || text[pos] != ':') return 0;
  return typed::skipBlanks(text, pos + 1);
}

}  // namespace

std::optional<TypedDuration> readTypedDuration(std::string_view word,
                                               std::optional<std::string_view> next) {
  std::size_t pos = 0;
  while (pos < word.size() && isAsciiDigit(word[pos])) ++pos;
  if (pos == 0) return std::nullopt;
  std::string number(word.substr(0, pos));
  // The separator counts only with a digit after it. A comma is stored as a full stop for strtod,
  // so 1,5 turns into 1.5.
  if (pos + 1 < word.size() && (word[pos] == '.' || word[pos] == ',') && isAsciiDigit(word[pos + 1])) {
    number += '.';
    ++pos;
    while (pos < word.size() && isAsciiDigit(word[pos])) number += word[pos++];
  }
  const std::string_view unit = word.substr(pos);
  int unitMinutes = 0;
  std::size_t used = 1;
  // An attached unit must be one of these four, so 45min is read and 45minutes is not.
  // durationUnitMinutes has to know all four, because its result is used unchecked.
  if (unit == "h" || unit == "m" || unit == "min" || unit == "d") {
    unitMinutes = *durationUnitMinutes(unit);
  } else if (unit.empty() && next && durationUnitMinutes(*next)) {
    unitMinutes = *durationUnitMinutes(*next);
    used = 2;
  } else {
    return std::nullopt;
  }
  // Rounds halves up: 1.5 with h gives 90, and 2.5 with m gives 3.
  const double minutes = std::floor(std::strtod(number.c_str(), nullptr) * unitMinutes + 0.5);
  // Must come before the cast, since a long run of digits can exceed long long or become infinite.
  if (!(minutes <= kMaxDurationMinutes)) return std::nullopt;
  return TypedDuration{static_cast<long long>(minutes), used};
}

QuickAdd parseQuickAdd(std::string_view input, std::string_view today, const QuickAddLookup* lookup) {
  const std::string text = text::sanitizeUtf8(input);
  QuickAdd out;
  const std::size_t prefix = notePrefix(text);
  // Must be set before the Walker is built, because its constructor reads kind.
  if (prefix > 0) out.kind = "note";
  const std::string_view rest = std::string_view(text).substr(prefix);
  // The UTF-16 length of the prefix is passed along so that chip positions count from the start of
  // the whole text. The walker keeps views into text, which must outlive it.
  Walker walker(rest, typed::splitWords(rest, text::utf16Length(std::string_view(text).substr(0, prefix))),
                today, lookup, out);
  walker.walk();
  walker.finish(out.kind == "todo" && lookup != nullptr);
  return out;
}

}  // namespace vemo
