/*
 * Finds wiki links, mentions, tags and invoice numbers in a text and gives each a key by which
 * records can be looked up. The text is walked line by line: fenced blocks are skipped, inline
 * code spans are cut out, and LineScanner tries a match at each remaining position. Matches are
 * first recorded as byte offsets within their line, and a final pass turns them into UTF-16
 * positions in the whole text. That pass counts forward only, so references must be collected in
 * text order.
 */
#include "core/records/refs/refs.hpp"

#include "core/text/normalize.hpp"
#include "core/text/utf8.hpp"

#include <cstdlib>

namespace vemo {
namespace {

constexpr std::size_t kMaxWikiPart = 200;  // UTF-16 units of a wiki target or label
constexpr std::size_t kMaxNameTail = 63;   // symbols after the first of a handle or tag

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAlnum(char c) { return isDigit(c) || isAsciiLetter(c); }
// The regular-expression word class: ASCII letters, digits and the underscore.
bool isWord(char c) { return isAlnum(c) || c == '_'; }
// Unlike isWord this has no underscore, so @ana_b refers to ana.
bool isNameSymbol(char c) { return isAlnum(c) || c == '-'; }

// Only ASCII letters change. Bytes of longer UTF-8 sequences pass through untouched.
std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string stripTrailingDashes(std::string s) {
  while (!s.empty() && s.back() == '-') s.pop_back();
  return s;
}

// UTF-16 units of valid UTF-8 bytes: every lead byte counts one, a four-byte lead two.
std::size_t units16(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

// JavaScript's trim().
std::string_view trimJs(std::string_view s) {
  // Tracks where the first visible symbol begins and the last one ends. Decoding whole code points
  // keeps the cut from falling inside a multi-byte symbol.
  std::size_t pos = 0, first = std::string_view::npos, lastEnd = 0;
  while (pos < s.size()) {
    std::size_t at = pos;
    char32_t cp = text::decodeAt(s, pos);
    if (text::isWhiteSpace(cp)) continue;
    if (first == std::string_view::npos) first = at;
    lastEnd = pos;
  }
  if (first == std::string_view::npos) return {};
  return s.substr(first, lastEnd - first);
}

// One line, scanned over the text ranges between inline code spans. Matches never leave
// their range; the character before a match is read from the whole line.
class LineScanner {
 public:
  // Holds the line as a view and both vectors by reference, so they must outlive the scanner.
  LineScanner(std::string_view line, std::vector<TextRef>& out, std::vector<std::size_t>& starts,
              std::size_t lineOffset)
      : line_(line), out_(out), starts_(starts), offset_(lineOffset) {}

  void scanRange(std::size_t from, std::size_t to) {
    std::size_t p = from;
    while (p < to) {
      std::size_t end = tryAt(p, to);
      // After a match scanning resumes at its end, so references never overlap. Otherwise it moves
      // one byte, which is enough because the symbols that start a reference are ASCII.
      p = end > p ? end : p + 1;
    }
  }

 private:
  // The start of the line reads as a newline, which no rule below refuses.
  char before(std::size_t p) const { return p == 0 ? '\n' : line_[p - 1]; }

  // The end of a reference starting at p, or p when none starts there.
  std::size_t tryAt(std::size_t p, std::size_t to) {
    switch (line_[p]) {
      case '[':
        return wiki(p, to);
      case '@':
        return name(p, to, "mention");
      case '#':
        return name(p, to, "tag");
      default:
        return isDigit(line_[p]) ? invoice(p, to) : p;
    }
  }

  // Reads a target, an optional label after a bar, and the closing brackets. A bar ends the target
  // but may stand in the label: [[Ana|my|friend]] has the label "my|friend". On failure the scan
  // goes on at the second bracket, so [[[Ana]] still matches from there.
  std::size_t wiki(std::size_t p, std::size_t to) {
    if (p + 1 >= to || line_[p + 1] != '[') return p;
    auto runEnd = [&](std::size_t q, bool allowBar) {
      while (q < to) {
        char c = line_[q];
        if (c == '[' || c == ']' || c == '\r' || (!allowBar && c == '|')) break;
        ++q;
      }
      return q;
    };
    const std::size_t targetBegin = p + 2;
    const std::size_t targetEnd = runEnd(targetBegin, false);
    const std::string_view target = line_.substr(targetBegin, targetEnd - targetBegin);
    // The length is measured before trimming, so surrounding blanks count towards the limit.
    if (target.empty() || units16(target) > kMaxWikiPart) return p;
    std::optional<std::string_view> label;
    std::size_t close = targetEnd;
    if (close < to && line_[close] == '|') {
      const std::size_t labelEnd = runEnd(close + 1, true);
      label = line_.substr(close + 1, labelEnd - close - 1);
      if (label->empty() || units16(*label) > kMaxWikiPart) return p;
      close = labelEnd;
    }
    if (close + 1 >= to || line_[close] != ']' || line_[close + 1] != ']') return p;
    const std::size_t end = close + 2;
    const std::string_view title = trimJs(target);
    // A target of white space alone is consumed without giving a reference.
    if (title.empty()) return end;
    TextRef ref{.kind = "wikilink",
                .raw = std::string(line_.substr(p, end - p)),
                .key = "page:" + normalizeText(title),
                .target = std::string(title)};
    if (label) ref.label = std::string(trimJs(*label));
    emit(std::move(ref), p);
    return end;
  }

  std::size_t name(std::size_t p, std::size_t to, std::string_view kind) {
    const bool mention = kind == "mention";
    const char prev = before(p);
    // A symbol in front can rule out a match: the word character in me@example, a doubled ## or
    // @@, the ampersand of an entity such as &#39;, or the slash of a path.
    if (isWord(prev) || prev == line_[p] || prev == '&' || prev == '/' || prev == '-') return p;
    if (mention && prev == '.') return p;
    if (p + 1 >= to) return p;
    const char first = line_[p + 1];
    // A handle may begin with a digit, a tag may not, so #12 is no tag.
    if (mention ? !isAlnum(first) : !isAsciiLetter(first)) return p;
    std::size_t end = p + 2;
    while (end < to && end - (p + 2) < kMaxNameTail && isNameSymbol(line_[end])) ++end;
    // The raw text keeps its case and trailing dashes, while the key does not: @Ana- gives
    // person:ana. The value cannot become empty, as its first symbol is never a dash.
    const std::string raw(line_.substr(p, end - p));
    std::string value = stripTrailingDashes(lowerAscii(raw.substr(1)));
    TextRef ref{.kind = std::string(kind),
                .raw = raw,
                .key = std::string(mention ? "person:" : "tag:") + value,
                .target = value};
    emit(std::move(ref), p);
    return end;
  }

  // Matches one to three digits, a slash and a year of two digits or of four beginning with 20. A
  // date such as 03/04/26 gives nothing: a slash follows its second part, and the later parts have
  // a slash before them.
  std::size_t invoice(std::size_t p, std::size_t to) {
    const char prev = before(p);
    if (isWord(prev) || prev == '/' || prev == '.') return p;
    std::size_t q = p;
    while (q < to && isDigit(line_[q])) ++q;
    const std::size_t digits = q - p;
    // A longer number is not matched from its middle either, because the next try finds a digit in
    // front of it.
    if (digits > 3 || q >= to || line_[q] != '/') return p;
    const std::size_t y = q + 1;
    auto digitsAt = [&](std::size_t from, std::size_t n) {
      if (from + n > to) return false;
      for (std::size_t i = from; i < from + n; ++i) {
        if (!isDigit(line_[i])) return false;
      }
      return true;
    };
    // The character after the year is read from the whole line, like the one before.
    auto endsAt = [&](std::size_t e) {
      if (e >= line_.size()) return true;
      return !isWord(line_[e]) && line_[e] != '/';
    };
    std::string year;
    std::size_t end = p;
    // Both forms need the year to end there. 12/1999 fails the first for its century and the
    // second because a digit follows "19".
    if (digitsAt(y, 4) && line_[y] == '2' && line_[y + 1] == '0' && endsAt(y + 4)) {
      year = std::string(line_.substr(y, 4));
      end = y + 4;
    } else if (digitsAt(y, 2) && endsAt(y + 2)) {
      year = "20" + std::string(line_.substr(y, 2));
      end = y + 2;
    } else {
      return p;
    }
    // Leading zeros name the same invoice (the stored number is an integer).
    const long number = std::strtol(std::string(line_.substr(p, digits)).c_str(), nullptr, 10);
    const std::string value = std::to_string(number) + "/" + year;
    emit(TextRef{.kind = "invoice",
                 .raw = std::string(line_.substr(p, end - p)),
                 .key = "invoice:" + value,
                 .target = value},
         p);
    return end;
  }

  void emit(TextRef ref, std::size_t p) {
    ref.start = p;  // byte offset in the line; the caller turns it into a text position
    ref.end = p + ref.raw.size();
    // Both vectors grow together, so entry i of one belongs to entry i of the other.
    out_.push_back(std::move(ref));
    starts_.push_back(offset_);
  }

  std::string_view line_;
  std::vector<TextRef>& out_;
  std::vector<std::size_t>& starts_;
  std::size_t offset_;
};

// A fence opener: up to three spaces, then three or more backticks or tildes.
struct Fence {
  char symbol = 0;
  std::size_t length = 0;
};
// Only the run itself is examined, so a language name after it does not matter. A fourth leading
// space means the line is no fence.
std::optional<Fence> fenceOf(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && i < 3 && line[i] == ' ') ++i;
  if (i >= line.size() || (line[i] != '`' && line[i] != '~')) return std::nullopt;
  const char symbol = line[i];
  std::size_t n = 0;
  while (i + n < line.size() && line[i + n] == symbol) ++n;
  if (n < 3) return std::nullopt;
  return Fence{symbol, n};
}

// The ranges of a line outside inline code spans.
void scanOutsideCode(std::string_view line, LineScanner& scanner) {
  // Skips from a run of backticks to the next run that closes it and scans the text between such
  // spans. In a `@ana` @bo only @bo is found.
  std::size_t segment = 0, i = 0;
  while (i < line.size()) {
    if (line[i] != '`') {
      ++i;
      continue;
    }
    std::size_t n = 0;
    while (i + n < line.size() && line[i + n] == '`') ++n;
    const std::size_t close = line.find(std::string(n, '`'), i + n);
    if (close == std::string_view::npos) break;  // no closing run: the rest is text
    scanner.scanRange(segment, i);
    segment = i = close + n;
  }
  // Also covers a line without code and the rest after an unclosed run.
  scanner.scanRange(segment, line.size());
}

}  // namespace

std::vector<LocatedRef> findRefsWithLines(std::string_view input) {
  // The offsets below, including the returned line ranges, are counted in this cleaned copy.
  // units16 relies on its being valid UTF-8.
  const std::string owned = text::sanitizeUtf8(input);
  const std::string_view text = owned;
  std::vector<TextRef> refs;
  std::vector<std::size_t> lineStarts;
  std::optional<Fence> code;
  std::size_t begin = 0;
  // The equal sign lets an empty last line through. The loop still ends, because begin then moves
  // past the size.
  while (begin <= text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(begin, end - begin);
    const auto fence = fenceOf(line);
    if (code) {
      // A block closes only on the same symbol with a run at least as long as the opener: three
      // backticks do not close four. An unclosed block runs to the end of the text.
      if (fence && fence->symbol == code->symbol && fence->length >= code->length) code.reset();
    } else if (fence) {
      code = fence;
    } else {
      LineScanner scanner(line, refs, lineStarts, begin);
      scanOutsideCode(line, scanner);
    }
    begin = end + 1;
  }
  // Byte offsets to UTF-16 positions, in one forward pass (references come in text order).
  std::vector<LocatedRef> out;
  out.reserve(refs.size());
  std::size_t bytePos = 0, unitPos = 0;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    TextRef& ref = refs[i];
    const std::size_t lineBegin = lineStarts[i];
    const std::size_t startByte = lineBegin + ref.start;
    // Counts only the gap since the previous reference. In "é @ana" the mention starts at byte 3
    // but at unit 2, and ends at unit 6.
    unitPos += units16(text.substr(bytePos, startByte - bytePos));
    bytePos = startByte;
    // Replaces the offset within the line by the position in the text, so startByte has to be
    // computed first.
    ref.start = unitPos;
    ref.end = unitPos + units16(ref.raw);
    std::size_t lineEnd = text.find('\n', lineBegin);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    out.push_back(LocatedRef{std::move(ref), lineBegin, lineEnd});
  }
  return out;
}

std::vector<TextRef> findRefs(std::string_view text) {
  std::vector<TextRef> refs;
  for (auto& located : findRefsWithLines(text)) refs.push_back(std::move(located.ref));
  return refs;
}

}  // namespace vemo
