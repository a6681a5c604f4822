/*
 * Searches text for ID numbers and refuses person and organisation records that hold one. Text
 * without a digit is dropped at once; other text is decoded into a `Scan`, and the matchers in
 * `kPatterns` are tried at each start position until one hits. Matchers are built from helpers
 * that consume one piece and hand the position after it to a `next` callable; when `next` answers
 * false, the helper offers a shorter piece or fails. `checkNoIdNumbers` brings JSON records to the
 * same search by walking their nested values.
 */
#include "core/records/schema/sensitive.hpp"

#include "core/text/utf8.hpp"
#include "core/text/letters.hpp"

#include <boost/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace vemo {
namespace {

// The text twice, as code points: as written, and case-folded (folding is one to one, so
// positions agree).
struct Scan {
  std::u32string raw;
  std::u32string folded;
  // Where the run of letters starting at each position ends, so that a keyword repeated along
  // one long word is not rescanned from every occurrence.
  std::vector<std::size_t> letterEnd;
  // Past the end this gives 0, which is no digit and no separator or label character, so matchers
  // can look ahead without checking bounds first.
  char32_t at(std::size_t i) const { return i < raw.size() ? raw[i] : 0; }
  char32_t low(std::size_t i) const { return i < folded.size() ? folded[i] : 0; }
  bool digit(std::size_t i) const { return text::isAsciiDigit(at(i)); }
  bool letter(std::size_t i) const { return text::isLetter(at(i)); }
  bool space(std::size_t i) const { return text::isWhiteSpace(at(i)); }
  bool alnumBefore(std::size_t i) const { return i > 0 && (text::isLetter(raw[i - 1]) || text::isAsciiDigit(raw[i - 1])); }
  bool alnumAt(std::size_t i) const { return letter(i) || digit(i); }
  // Folded text at `i` starts with `word` (given in lower case); `end` is past it.
  bool word(std::size_t i, std::u32string_view w) const {
    return i + w.size() <= folded.size() && std::u32string_view(folded).substr(i, w.size()) == w;
  }
};

Scan scanOf(std::string_view text) {
  Scan s;
  s.raw.reserve(text.size());
  for (text::Utf8Reader r(text); !r.done();) s.raw.push_back(r.next());
  s.folded = s.raw;
  for (char32_t& c : s.folded) c = text::foldCase(c);
  // One slot more than there are characters, so a run may also start at the very end of the text,
  // where it is empty.
  s.letterEnd.resize(s.raw.size() + 1);
  s.letterEnd[s.raw.size()] = s.raw.size();
  // Goes backwards because each letter takes the end already found for its right neighbour: "ab 1"
  // gives 2, 2, 2, 3, 4.
  for (std::size_t i = s.raw.size(); i-- > 0;) s.letterEnd[i] = text::isLetter(s.raw[i]) ? s.letterEnd[i + 1] : i;
  return s;
}

// A greedy run of `pred` from `p`, giving back at most `tail` characters on backtracking.
// Callers pass the most that could ever help (what can still follow the run), so the scan stays
// linear in the run's length.
template <class Next>
bool tryDown(std::size_t p, std::size_t n, std::size_t tail, Next next) {
  // Tries n down to n - tail, so a `tail` of 0 tests the full run only. `i == 0` is tested before
  // the decrement, which would wrap.
  for (std::size_t i = n;; --i) {
    if (next(p + i)) return true;
    if (i == 0 || n - i >= tail) return false;
  }
}

// Measures the run, then backs off as tryDown() does. Label matchers pass a tail of 0: a separator
// given back could not start the SI or the digit that must follow.
template <class Pred, class Next>
bool run(const Scan& s, std::size_t p, std::size_t tail, Pred pred, Next next) {
  std::size_t n = 0;
  while (p + n < s.raw.size() && pred(p + n)) ++n;
  for (std::size_t i = n;; --i) {
    if (next(p + i)) return true;
    if (i == 0 || n - i >= tail) return false;
  }
}

// A greedy run of letters, as run().
template <class Next>
bool letters(const Scan& s, std::size_t p, std::size_t tail, Next next) {
  if (p > s.raw.size()) return false;
  return tryDown(p, s.letterEnd[p] - p, tail, next);
}

// \d(?:sep?\d){min-1,max-1} — digits with single separators between; `next` decides after each
// possible end, longest first.
template <class Sep, class Next>
bool digits(const Scan& s, std::size_t p, std::size_t min, std::size_t max, Sep sep, Next next) {
  if (!s.digit(p)) return false;
  // `ends[k]` is the position after k + 1 digits: "12 34" gives 1, 2, 4, 5. A separator is taken
  // only when a digit follows it.
  std::vector<std::size_t> ends{p + 1};
  // Stopping at `max` leaves further digits unread, so a `next` that refuses a digit at the end
  // turns down a longer unbroken run.
  while (ends.size() < max) {
    std::size_t q = ends.back();
    if (s.digit(q)) {
      ends.push_back(q + 1);
    } else if (sep(q) && s.digit(q + 1)) {
      ends.push_back(q + 2);
    } else {
      break;
    }
  }
  for (std::size_t c = ends.size(); c >= min && c >= 1; --c) {
    if (next(ends[c - 1])) return true;
  }
  return false;
}

// Separators between a label and its number: [\s|:.#=-]*.
bool labelSeparator(const Scan& s, std::size_t i) {
  char32_t c = s.at(i);
  return s.space(i) || c == U'|' || c == U':' || c == U'.' || c == U'#' || c == U'=' || c == U'-';
}

// Optionally "SI" (any case) with an optional space or dash, then `next`.
template <class Next>
bool optionalSi(const Scan& s, std::size_t p, Next next) {
  if (s.word(p, U"si")) {
    std::size_t q = p + 2;
    if ((s.at(q) == U' ' || s.at(q) == U'-') && next(q + 1)) return true;
    if (next(q)) return true;
  }
  return next(p);
}

// Reads the word and its remaining letters, an optional number word, dot, and colon or hash, then
// up to two letters and 6 to 9 digits. In "passport no. AB 1234567" the number word is "no", "AB"
// are the two letters and seven digits follow. The word may begin inside a longer one.
bool passport(const Scan& s, std::size_t i) {
  static constexpr std::array<std::u32string_view, 8> kWords{
      U"passport", U"potni list", U"potnega list", U"osebna izkaznic", U"osebne izkaznic",
      U"id-card",  U"id card",    U"identity card"};
  static constexpr std::array<std::u32string_view, 4> kNumberWords{U"no", U"number", U"št", U"številka"};
  auto isSpace = [&](std::size_t k) { return s.space(k); };
  auto number = [&](std::size_t f) {
    return letters(s, f, 2, [&](std::size_t g) {
      if (g - f > 2) return false;  // up to two letters
      auto theDigits = [&](std::size_t h) {
        return digits(s, h, 6, 9, isSpace, [&](std::size_t end) { return !s.digit(end); });
      };
      return (s.space(g) && theDigits(g + 1)) || theDigits(g);
    });
  };
  auto afterWord = [&](std::size_t c) {
    std::size_t d = s.at(c) == U'.' ? c + 1 : c;
    auto rest = [&](std::size_t from) {
      return run(s, from, 1, isSpace, [&](std::size_t e) {
        if ((s.at(e) == U':' || s.at(e) == U'#') && run(s, e + 1, 1, isSpace, number)) return true;
        return number(e);
      });
    };
    return rest(d) || (d != c && rest(c));
  };
  for (std::u32string_view w : kWords) {
    if (!s.word(i, w)) continue;
    // Only the last letters of the run can still be the number word or the two letters.
    bool hit = letters(s, i + w.size(), 11, [&](std::size_t a) {
      return run(s, a, 1, isSpace, [&](std::size_t b) {
        for (std::u32string_view nw : kNumberWords) {
          if (s.word(b, nw) && afterWord(b + nw.size())) return true;
        }
        return afterWord(b);
      });
    });
    if (hit) return true;
  }
  return false;
}

// davčn… / matičn… followed by a space and številk… or št.
template <class Next>
bool slovenianLabel(const Scan& s, std::size_t i, std::u32string_view stem, std::size_t tail, Next next) {
  if (!s.word(i, stem)) return false;
  return letters(s, i + stem.size(), 0, [&](std::size_t a) {
    if (s.at(a) != U' ') return false;
    // The 7 is the length of "številk"; the letters after it are its ending. `tail` lets a caller
    // get back letters that may be the SI.
    if (s.word(a + 1, U"številk") && letters(s, a + 1 + 7, tail, next)) return true;
    return s.word(a + 1, U"št") && next(a + 3);
  });
}

// For two-letter labels, which also turn up inside words: "dš" in "ADŠ" is refused for the letter
// before it.
bool standalone(const Scan& s, std::size_t i, std::u32string_view w) {
  return s.word(i, w) && !s.alnumBefore(i) && !s.alnumAt(i + w.size());
}

// Needs a label, any run of separators, an optional SI and exactly eight digits. "SI 12.345.678"
// counts as eight, since one space or dot may stand between two digits.
bool taxNumber(const Scan& s, std::size_t i) {
  auto afterLabel = [&](std::size_t p) {
    return run(s, p, 0, [&](std::size_t k) { return labelSeparator(s, k); }, [&](std::size_t q) {
      return optionalSi(s, q, [&](std::size_t r) {
        return digits(s, r, 8, 8, [&](std::size_t k) { return s.at(k) == U' ' || s.at(k) == U'.'; },
                      [&](std::size_t end) { return !s.digit(end); });
      });
    });
  };
  if (slovenianLabel(s, i, U"davčn", 2, afterLabel)) return true;
  if (standalone(s, i, U"dš") && afterLabel(i + 2)) return true;
  for (std::u32string_view w : {U"id za ddv", U"vat id", U"tax number", U"tax no"}) {
    if (s.word(i, w) && afterLabel(i + w.size())) return true;
  }
  if (s.word(i, U"tax")) {
    std::size_t p = i + 3;
    char32_t c = s.at(p);
    if ((c == U' ' || c == U'_' || c == U'-') && s.word(p + 1, U"id") && afterLabel(p + 3)) return true;
    if (s.word(p, U"id") && afterLabel(p + 2)) return true;
  }
  return false;
}

// Works like taxNumber(), but with 7 to 10 digits and no SI, so the Slovenian label has no letters
// to give back.
bool registrationNumber(const Scan& s, std::size_t i) {
  auto afterLabel = [&](std::size_t p) {
    return run(s, p, 0, [&](std::size_t k) { return labelSeparator(s, k); }, [&](std::size_t q) {
      return digits(s, q, 7, 10, [&](std::size_t k) { return s.at(k) == U' ' || s.at(k) == U'.'; },
                    [&](std::size_t end) { return !s.digit(end); });
    });
  };
  if (slovenianLabel(s, i, U"matičn", 0, afterLabel)) return true;
  if (standalone(s, i, U"mš") && afterLabel(i + 2)) return true;
  for (std::u32string_view w : {U"registration number", U"reg. no"}) {
    if (s.word(i, w) && afterLabel(i + w.size())) return true;
  }
  return false;
}

// Compares the raw text, not the folded one, so only upper-case SI matches. The eight digits must
// be unbroken, and a ninth refuses the match.
bool vatId(const Scan& s, std::size_t i) {
  if (s.at(i) != U'S' || s.at(i + 1) != U'I' || s.alnumBefore(i)) return false;
  auto eight = [&](std::size_t p) {
    for (std::size_t k = 0; k < 8; ++k) {
      if (!s.digit(p + k)) return false;
    }
    return !s.digit(p + 8);
  };
  std::size_t p = i + 2;
  return ((s.at(p) == U' ' || s.at(p) == U'-') && eight(p + 1)) || eight(p);
}

// Five digits are enough and what follows them isn't looked at, so a longer number after the key
// matches too. Quotes count as separators so that JSON text matches: in `"taxNo": "SI 1234 5"` the
// digits read are 12345.
bool keyedNumber(const Scan& s, std::size_t i) {
  if (s.alnumBefore(i)) return false;
  auto afterKey = [&](std::size_t p) {
    auto sep = [&](std::size_t k) {
      char32_t c = s.at(k);
      return s.space(k) || c == U'"' || c == U'\'' || c == U'`' || c == U':' || c == U'=' || c == U'|';
    };
    return run(s, p, 0, sep, [&](std::size_t q) {
      return optionalSi(s, q, [&](std::size_t r) {
        return digits(s, r, 5, 5, [&](std::size_t k) { return s.space(k); },
                      [](std::size_t) { return true; });
      });
    });
  };
  for (std::u32string_view w : {U"taxno", U"regno", U"taxid"}) {
    if (s.word(i, w) && afterKey(i + w.size())) return true;
  }
  for (std::u32string_view stem : {U"davčn", U"matičn"}) {
    if (s.word(i, stem) && letters(s, i + stem.size(), 2, afterKey)) return true;
  }
  return false;
}

bool personalNumber(const Scan& s, std::size_t i) {
  auto sep = [&](std::size_t k) { return s.at(k) == U' ' || s.at(k) == U'-'; };
  if (!s.digit(i)) return false;
  // A start in the middle of a longer number, joined or split by one separator, is refused;
  // otherwise the last 13 of 14 digits could pass.
  if (i > 0 && s.digit(i - 1)) return false;
  if (i > 1 && sep(i - 1) && s.digit(i - 2)) return false;
  std::string plain;
  std::size_t q = i;
  // Collects up to 14 digits, one more than wanted, so that a longer number fails the length test
  // below instead of being cut to 13.
  while (plain.size() < 14) {
    if (s.digit(q)) {
      plain.push_back(static_cast<char>(s.at(q)));
      ++q;
    } else if (!plain.empty() && sep(q) && s.digit(q + 1)) {
      ++q;
    } else {
      break;
    }
  }
  return plain.size() == 13 && isPersonalNumber(plain);
}

struct Pattern {
  std::string_view name;
  bool (*match)(const Scan&, std::size_t);
};

// The order decides the name reported when several patterns fit: "davčna številka: SI 12345678"
// also fits the VAT pattern, but comes back as a personal tax number.
constexpr std::array<Pattern, 6> kPatterns{{
    {"passport / ID-card number", passport},
    {"personal tax number", taxNumber},
    {"registration number", registrationNumber},
    {"VAT ID (SI + 8 digits)", vatId},
    {"ID number after its key (taxNo, regNo, taxId, davčna, matična)", keyedNumber},
    {"13-digit personal number", personalNumber},
}};

// Nothing can match without a digit; most strings have none.
bool hasDigit(std::string_view text) {
  // Looking at bytes is enough: in UTF-8 the bytes of a multi-byte character are never in the
  // ASCII range.
  for (char c : text) {
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

bool scanValue(const boost::json::value& v, int depth) {
  if (const auto* str = v.if_string()) return findSensitive(*str);
  // Stored records are at most a few levels deep; the parser bounds depth well below this.
  if (depth > 200) return false;
  if (const auto* list = v.if_array()) {
    for (const auto& e : *list) {
      if (scanValue(e, depth + 1)) return true;
    }
  } else if (const auto* object = v.if_object()) {
    for (const auto& member : *object) {
      if (scanValue(member.value(), depth + 1)) return true;
    }
  }
  return false;
}

}  // namespace

// For "0101990500003" the weighted sum is 6 + 4 + 27 + 18 + 30 = 85, the remainder by 11 is 8, and
// 11 - 8 = 3 equals the last digit.
bool isPersonalNumber(std::string_view d) {
  if (d.size() != 13) return false;
  for (char c : d) {
    if (c < '0' || c > '9') return false;
  }
  auto at = [&](std::size_t i) { return d[i] - '0'; };
  int day = at(0) * 10 + at(1);
  int month = at(2) * 10 + at(3);
  if (day < 1 || day > 31 || month < 1 || month > 12) return false;
  static constexpr std::array<int, 12> kWeights{7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  int sum = 0;
  for (std::size_t i = 0; i < 12; ++i) sum += at(i) * kWeights[i];
  // `m` lies in 1 to 11: 11 stands for check digit 0, while 10 has no single digit and so fails.
  int m = 11 - sum % 11;
  if (m == 11) m = 0;
  return m != 10 && m == at(12);
}

std::optional<std::string_view> sensitiveKind(std::string_view text) {
  if (!hasDigit(text)) return std::nullopt;
  Scan s = scanOf(text);
  // Patterns outside, positions inside: an earlier pattern wins even when a later one matches
  // nearer the start.
  for (const Pattern& pattern : kPatterns) {
    for (std::size_t i = 0; i < s.raw.size(); ++i) {
      if (pattern.match(s, i)) return pattern.name;
    }
  }
  return std::nullopt;
}

bool findSensitive(std::string_view text) { return sensitiveKind(text).has_value(); }

Status checkNoIdNumbers(const boost::json::object& record) {
  const auto* type = record.if_contains("type");
  if (type == nullptr || !type->is_string()) return std::nullopt;
  bool isOrg = type->get_string() == "org";
  if (!isOrg && type->get_string() != "person") return std::nullopt;
  for (const auto& member : record) {
    // Only the top-level `taxId` is let through; one nested in another member is scanned with that
    // member.
    if (isOrg && member.key() == "taxId") continue;
    if (scanValue(member.value(), 0)) {
      return OpError::invalid("ID numbers aren't stored in Atrium", std::string(member.key()));
    }
  }
  return std::nullopt;
}

}  // namespace vemo
