/*
 * Rewrites the loose phrases of a typed line into days, clocks and digits that a simpler parser
 * can read, and detects dates and times that must be refused. The matchers work on Folded, a
 * lower-cased view of the text, and pass npos along so that a chain of words and blanks fails as a
 * whole. replaceAll drives the rewriting steps: it offers word starts to a matcher, collects the
 * replacements and swaps the text at the end. A refusal leaves the text as it was before that
 * pass, though earlier passes of the same step may already have changed it.
 */
#include "core/time/event_text_rewrite.hpp"

#include "core/time/date_values.hpp"
#include "core/time/date_words.hpp"
#include "core/time/typed_text.hpp"

#include <cmath>
#include <optional>

namespace vemo::event_text {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Bytes of non-ASCII letters are not word characters, so a word boundary lies between "č" and a
// following ASCII letter.
bool isWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text and an ASCII-lower-cased copy with the same byte positions. A typed line fits the
// inline buffer, so each step's copy costs no allocation.
class Folded {
 public:
  // raw refers to the caller's text, which must outlive this object and stay unchanged while it is
  // used.
  explicit Folded(std::string_view text) : raw(text) {
    char* to = small_;
    if (text.size() > sizeof(small_)) {
      large_.resize(text.size());
      to = large_.data();
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      to[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    lo = std::string_view(to, text.size());
  }
  // lo may point into this object's own buffer, so a copy would keep viewing the original's
  // memory.
  Folded(const Folded&) = delete;
  Folded& operator=(const Folded&) = delete;

  std::string_view raw;
  std::string_view lo;

  bool wordStart(std::size_t pos) const { return pos == 0 || !isWordChar(lo[pos - 1]); }
  bool wordEnd(std::size_t pos) const { return pos >= lo.size() || !isWordChar(lo[pos]); }
  // `word` at pos as a whole word; gives the end or npos.
  std::size_t word(std::size_t pos, std::string_view w) const {
    // Accepts npos and returns it, so calls can be nested without checking each result:
    // blanks(word(pos, "at")) is npos if either part fails.
    if (pos == npos || !wordStart(pos) || lo.substr(pos, w.size()) != w) return npos;
    return wordEnd(pos + w.size()) ? pos + w.size() : npos;
  }
  // One or more blanks at pos; gives the end or npos.
  std::size_t blanks(std::size_t pos) const {
    if (pos == npos) return npos;
    const std::size_t end = typed::skipBlanks(lo, pos);
    return end > pos ? end : npos;
  }
  // A run of 1–2 digits at pos not followed by another digit; gives its end or npos.
  std::size_t digits12(std::size_t pos) const {
    // The whole run is measured before its length is judged, so "123" gives npos and not its first
    // two digits.
    std::size_t end = pos;
    while (end < lo.size() && isDigit(lo[end])) ++end;
    return end > pos && end - pos <= 2 ? end : npos;
  }
  bool twoDigitsAt(std::size_t pos) const {
    return pos + 2 <= lo.size() && isDigit(lo[pos]) && isDigit(lo[pos + 1]);
  }
  // The word at pos (ASCII word characters and any non-ASCII letters), lower-cased.
  std::string wordText(std::size_t pos, std::size_t& end) const {
    // Non-ASCII bytes are included so that "četrtek" is read whole. With no word at pos the result
    // is empty and end equals pos.
    end = pos;
    while (end < lo.size() && (isWordChar(lo[end]) || static_cast<unsigned char>(lo[end]) >= 0x80)) ++end;
    return typed::lower(raw.substr(pos, end - pos));
  }
  int number(std::size_t from, std::size_t to) const {
    return typed::digitsValue(lo.substr(from, to - from));
  }

 private:
  char small_[256];
  std::string large_;
};

// The default value means no match. A refusal takes effect whatever end holds.
struct Match {
  std::size_t end = npos;
  std::string replacement;
  std::optional<std::string_view> refusal;
};

// Replaces every leftmost, non-overlapping match in place, as String.prototype.replace with /g
// does, or gives the refusal of the first match that refuses. Every pattern starts with a word,
// so only word starts whose letter is one of `firstLetters` are tried.
template <class MatchAt>
std::optional<std::string_view> replaceAll(std::string& text, std::string_view firstLetters,
                                           MatchAt matchAt) {
  std::string out;
  std::size_t copied = 0;
  {
    // The inner block ends f before text is replaced, since f views the old contents.
    const Folded f(text);
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
      // The letters are compared with the folded text, so firstLetters must be lower case. A
      // matcher whose first letter is missing from it is never tried there.
      if (!f.wordStart(pos) || firstLetters.find(f.lo[pos]) == std::string_view::npos) continue;
      Match m = matchAt(f, pos);
      if (m.refusal) return m.refusal;
      if (m.end == npos) continue;
      if (out.empty()) out.reserve(text.size() + 16);
      out.append(text, copied, pos - copied);
      out += m.replacement;
      // Scanning goes on after the match, one back because the loop adds one. Replacements go to
      // out and are not scanned again in this pass.
      copied = m.end > pos ? m.end : pos + 1;
      pos = copied - 1;
    }
  }
  // Any match moves copied to at least 1, so 0 means nothing matched and text stays untouched.
  if (copied == 0) return std::nullopt;
  out.append(text, copied);
  text = std::move(out);
  return std::nullopt;
}

std::string clockText(int hours, int minutes) { return clockOf(hours * 60 + minutes); }

struct RelativeNumber {
  std::size_t end;
  double value;
  std::string unit;
};

// "in", blanks, a number (digits with an optional decimal part, or a number word), blanks, a
// unit word.
std::optional<RelativeNumber> matchIn(const Folded& f, std::size_t pos) {
  std::size_t p = f.blanks(f.word(pos, "in"));
  if (p == npos) return std::nullopt;
  double value = 0;
  std::size_t end = p;
  if (isDigit(f.lo[p])) {
    while (end < f.lo.size() && isDigit(f.lo[end])) ++end;
    // A point or comma belongs to the number only when a digit follows it. Both are accepted, and
    // "1,5" becomes 1.5 below.
    if (end + 1 < f.lo.size() && (f.lo[end] == '.' || f.lo[end] == ',') && isDigit(f.lo[end + 1])) {
      ++end;
      while (end < f.lo.size() && isDigit(f.lo[end])) ++end;
    }
    // Rejects a number with letters attached, such as "in 2h".
    if (!f.wordEnd(end)) return std::nullopt;
    std::string number(f.lo.substr(p, end - p));
    for (char& c : number)
      if (c == ',') c = '.';
    value = std::strtod(number.c_str(), nullptr);
  } else {
    std::string w = f.wordText(p, end);
    auto n = numberWord(w);
    if (!n) return std::nullopt;
    value = *n;
  }
  // Any word is accepted as the unit here; the callers decide which units count, so "in 2 rooms"
  // parses but is then ignored.
  const std::size_t unitStart = f.blanks(end);
  if (unitStart == npos) return std::nullopt;
  std::size_t unitEnd;
  std::string unit = f.wordText(unitStart, unitEnd);
  if (unit.empty() || !f.wordEnd(unitEnd)) return std::nullopt;
  return RelativeNumber{unitEnd, value, std::move(unit)};
}

// Checks only the YYYY-MM-DD shape and the word boundaries: 2026-02-30 passes here and is caught
// by isValidDay in refuseUnreadableDates.
bool isDayAt(const Folded& f, std::size_t pos) {
  if (!f.wordStart(pos) || pos + 10 > f.lo.size()) return false;
  const std::string_view v = f.lo.substr(pos, 10);
  return typed::allDigits(v.substr(0, 4)) && v[4] == '-' && typed::allDigits(v.substr(5, 2)) &&
         v[7] == '-' && typed::allDigits(v.substr(8, 2)) && f.wordEnd(pos + 10);
}

}  // namespace

std::optional<std::string_view> refuseUnreadableDates(std::string_view text) {
  const Folded f(text);
  const std::size_t size = f.lo.size();
  // Separate passes give the refusals their rank: a slash date anywhere in the text is reported
  // before an invalid day, and that before months ahead.
  for (std::size_t pos = 0; pos < size; ++pos) {
    if (f.lo[pos] != '/') continue;
    std::size_t before = pos;
    while (before > 0 && isDigit(f.lo[before - 1])) --before;
    std::size_t after = pos + 1;
    while (after < size && isDigit(f.lo[after])) ++after;
    // One or two digits on both sides make a slash date. "3/4" is refused and "10/2026" is not,
    // but "2026/3/4" is, through its second slash.
    if (pos - before >= 1 && pos - before <= 2 && f.wordStart(before) && after - pos - 1 >= 1 &&
        after - pos - 1 <= 2 && f.wordEnd(after))
      return kSlashDate;
  }
  for (std::size_t pos = 0; pos < size; ++pos)
    if (isDigit(f.lo[pos]) && isDayAt(f, pos) && !isValidDay(f.lo.substr(pos, 10)))
      return kInvalidDate;
  for (std::size_t pos = 0; pos < size; ++pos) {
    if (f.lo[pos] != 'i') continue;
    auto m = matchIn(f, pos);
    if (!m) continue;
    const std::string_view unit = m->unit;
    if (unit == "month" || unit == "months" || unit == "year" || unit == "years") return kMonthsAhead;
  }
  return std::nullopt;
}

bool removeAllDay(std::string& text) {
  bool allDay = false;
  // The result can be ignored because this matcher never sets a refusal.
  replaceAll(text, "a", [&](const Folded& f, std::size_t pos) {
    Match m;
    std::size_t p = f.word(pos, "all");
    if (p == npos) return m;
    // Either a hyphen directly followed by "day" or at least one blank may join the two words.
    p = p < f.lo.size() && f.lo[p] == '-' ? p + 1 : f.blanks(p);
    if (p == npos || (p = f.word(p, "day")) == npos) return m;
    allDay = true;
    m.end = p;
    // A blank instead of nothing keeps text that touched the phrase on either side from running
    // together.
    m.replacement = " ";
    return m;
  });
  return allDay;
}

std::optional<std::string_view> rewriteRelative(std::string& text, std::string_view today,
                                                std::string_view reference) {
  replaceAll(text, "td", [&](const Folded& f, std::size_t pos) {
    Match m;
    std::size_t p = pos;
    // "the" is optional: when it is missing, p stays at pos and the chain starts at "day". A
    // failure anywhere below reaches the single npos check.
    if (std::size_t the = f.blanks(f.word(pos, "the")); the != npos) p = the;
    p = f.word(p, "day");
    p = f.word(f.blanks(p), "after");
    p = f.word(f.blanks(p), "tomorrow");
    if (p == npos) return m;
    m.end = p;
    m.replacement = addDays(today, 2);
    return m;
  });
  return replaceAll(text, "i", [&](const Folded& f, std::size_t pos) {
    Match m;
    auto in = matchIn(f, pos);
    if (!in) return m;
    double unitMinutes = 0;
    const std::string_view unit = in->unit;
    if (unit == "day" || unit == "days") unitMinutes = 1440;
    else if (unit == "week" || unit == "weeks") unitMinutes = 10080;
    else if (unit == "hour" || unit == "hours") unitMinutes = 60;
    else if (unit == "minute" || unit == "minutes") unitMinutes = 1;
    else return m;
    // Everything is compared in minutes, with 525600 being 365 days: "in 52 weeks" is 524160 and
    // passes, "in 53 weeks" is 534240 and is refused. Zero and fractions such as "in 1.5 hours"
    // are refused too.
    const double minutes = in->value * unitMinutes;
    if (in->value < 1 || in->value != std::floor(in->value) || minutes > 525600) {
      m.refusal = kRelativeRange;
      return m;
    }
    m.end = in->end;
    // Days and weeks count from today and give a bare day, leaving the time open. Hours and
    // minutes count from reference and fix both: 2 hours after 2026-02-03T10:17:00 becomes
    // "2026-02-03 12:17".
    if (unitMinutes >= 1440) {
      m.replacement = addDays(today, static_cast<long long>(minutes / 1440));
    } else {
      const std::string at = addMinutes(reference, minutes);
      m.replacement = at.size() >= 16 ? at.substr(0, 10) + " " + at.substr(11, 5) : at;
    }
    return m;
  });
}

std::optional<std::string_view> rewriteClocks(std::string& text) {
  // Twelve-hour clocks, with an optional "at" before them.
  auto twelve = replaceAll(text, "a0123456789", [](const Folded& f, std::size_t pos) {
    Match m;
    // True means the clock was settled, by a replacement or by a refusal; false lets the matcher
    // try again without the leading "at".
    auto clockAt = [&](std::size_t p) -> bool {
      if (p == npos || !f.wordStart(p)) return false;
      const std::size_t hourEnd = f.digits12(p);
      if (hourEnd == npos) return false;
      int minutes = 0;
      std::size_t q = hourEnd;
      // Gives the position of the "am" or "pm" itself, not its end, because the letter there later
      // selects the half of the day.
      auto meridiem = [&](std::size_t at) -> std::size_t {
        at = typed::skipBlanks(f.lo, at);
        const std::string_view letters = f.lo.substr(at, 2);
        if (letters != "am" && letters != "pm") return npos;
        return f.wordEnd(at + 2) ? at : npos;
      };
      std::size_t mer = npos;
      if (q < f.lo.size() && f.lo[q] == ':' && f.twoDigitsAt(q + 1)) {
        mer = meridiem(q + 3);
        if (mer != npos) minutes = f.number(q + 1, q + 3);
      }
      if (mer == npos) mer = meridiem(q);
      if (mer == npos) return false;
      const int hours = f.number(p, hourEnd);
      // Reached only once "am" or "pm" was found, so "13pm" is refused here while a plain "13:00"
      // is left for the later passes.
      if (hours < 1 || hours > 12 || minutes > 59) {
        m.refusal = kInvalidTime;
        return true;
      }
      m.end = mer + 2;
      // The remainder turns 12 into 0 before the afternoon is added: 12am gives hour 0, 12pm gives
      // 12 and 7pm gives 19.
      m.replacement = clockText(hours % 12 + (f.lo[mer] == 'p' ? 12 : 0), minutes);
      return true;
    };
    // The match starts at "at" when one stands before the clock.
    if (!clockAt(f.blanks(f.word(pos, "at")))) clockAt(pos);
    return m;
  });
  if (twelve) return twelve;
  replaceAll(text, "anm", [](const Folded& f, std::size_t pos) {
    Match m;
    const std::size_t afterAt = f.blanks(f.word(pos, "at"));
    for (auto [word, clock] : {std::pair{"noon", "12:00"}, std::pair{"midnight", "00:00"}}) {
      // Tries the form with "at" first, so that word goes too; left in the title, it could be
      // taken for the start of a location.
      std::size_t end = afterAt == npos ? npos : f.word(afterAt, word);
      if (end == npos) end = f.word(pos, word);
      if (end != npos) {
        m.end = end;
        m.replacement = clock;
        return m;
      }
    }
    return m;
  });
  auto atHour = replaceAll(text, "a", [](const Folded& f, std::size_t pos) {
    Match m;
    const std::size_t p = f.blanks(f.word(pos, "at"));
    if (p == npos) return m;
    // Only a number directly after "at" counts, so "at Main Street 5" stays as it is, and so does
    // a number of three or more digits.
    const std::size_t hourEnd = f.digits12(p);
    if (hourEnd == npos) return m;
    int minutes = 0;
    std::size_t end = npos;
    if (hourEnd < f.lo.size() && f.lo[hourEnd] == ':' && f.twoDigitsAt(hourEnd + 1) &&
        f.wordEnd(hourEnd + 3)) {
      end = hourEnd + 3;
      minutes = f.number(hourEnd + 1, hourEnd + 3);
    } else if (f.wordEnd(hourEnd)) {
      end = hourEnd;
    } else {
      return m;
    }
    const int hours = f.number(p, hourEnd);
    if (hours > 23 || minutes > 59) {
      m.refusal = kInvalidTime;
      return m;
    }
    m.end = end;
    m.replacement = clockText(hours, minutes);
    return m;
  });
  if (atHour) return atHour;
  // Every clock left must be a real time of day.
  const Folded f(text);
  // Clocks typed without "at" were not checked by the passes above, so "walk 25:00" is refused
  // here. This loop changes nothing.
  for (std::size_t pos = 0; pos < f.lo.size(); ++pos) {
    if (!isDigit(f.lo[pos]) || !f.wordStart(pos)) continue;
    const std::size_t hourEnd = f.digits12(pos);
    if (hourEnd == npos || hourEnd >= f.lo.size() || f.lo[hourEnd] != ':' ||
        !f.twoDigitsAt(hourEnd + 1) || !f.wordEnd(hourEnd + 3))
      continue;
    if (f.number(pos, hourEnd) > 23 || f.number(hourEnd + 1, hourEnd + 3) > 59)
      return kInvalidTime;
  }
  return std::nullopt;
}

void rewriteFillers(std::string& text) {
  replaceAll(text, "nof", [](const Folded& f, std::size_t pos) {
    Match m;
    if (std::size_t p = f.blanks(f.word(pos, "next")); p != npos) {
      std::size_t end;
      // "next" goes only before a weekday, so "next fri" becomes "fri" while "next week" keeps
      // both words.
      if (weekdayWord(f.wordText(p, end)) && f.wordEnd(end)) {
        m.end = p;  // drop "next" and its blanks
        return m;
      }
    }
    if (std::size_t p = f.blanks(f.word(pos, "on")); p != npos) {
      std::size_t end;
      const std::string word = f.wordText(p, end);
      const std::string_view w = word;
      // isDayAt is needed besides the word tests because wordText stops at the first hyphen and
      // would see only the year of 2026-02-05. Other words keep their "on", as in "on call".
      if (w == "today" || w == "tomorrow" || weekdayWord(w) || isDayAt(f, p)) {
        m.end = p;
        return m;
      }
    }
    if (std::size_t p = f.blanks(f.word(pos, "for")); p != npos) {
      std::size_t end;
      auto n = numberWord(f.wordText(p, end));
      const std::size_t unitStart = n ? f.blanks(end) : npos;
      if (unitStart != npos) {
        std::size_t unitEnd;
        const std::string unitWord = f.wordText(unitStart, unitEnd);
        const std::string_view unit = unitWord;
        // Without a time unit the number word is ordinary text, so "for five friends" is not
        // changed.
        if (unit == "minute" || unit == "minutes" || unit == "hour" || unit == "hours" ||
            unit == "day" || unit == "days") {
          // The match ends after the number word and leaves the unit in place. The prefix is
          // copied from raw to keep its case and blanks: "For two hours" becomes "For 2 hours".
          m.end = end;
          m.replacement = std::string(f.raw.substr(pos, p - pos)) + std::to_string(*n);
          return m;
        }
      }
    }
    return m;
  });
}

bool holdsDateOrTime(std::string_view text) {
  const Folded f(text);
  for (std::size_t pos = 0; pos < f.lo.size(); ++pos) {
    const char c = f.lo[pos];
    // Digits are tested by shape alone, without word boundaries or calendar checks, so this is
    // broader than isDayAt: "x2026-02-05" counts as well. "today" and "tomorrow" must be whole
    // words.
    if (isDigit(c)) {
      const std::string_view rest = f.lo.substr(pos);
      if (rest.size() >= 10 && typed::allDigits(rest.substr(0, 4)) && rest[4] == '-' &&
          typed::allDigits(rest.substr(5, 2)) && rest[7] == '-' && typed::allDigits(rest.substr(8, 2)))
        return true;
      if ((rest.size() >= 4 && rest[1] == ':' && f.twoDigitsAt(pos + 2)) ||
          (rest.size() >= 5 && isDigit(rest[1]) && rest[2] == ':' && f.twoDigitsAt(pos + 3)))
        return true;
    } else if (f.word(pos, "today") != npos || f.word(pos, "tomorrow") != npos) {
      return true;
    }
  }
  return false;
}

}  // namespace vemo::event_text
