#pragma once
// A strict JSON reader over a whole buffer that hands a handler the events Boost.JSON's
// `basic_parser` would hand it, or gives up.
//
// Boost's parser is resumable: it can stop at any byte and go on with the next buffer, so every
// token passes through its suspend-and-resume machinery and strings arrive in pieces. A vault
// document is always whole in memory, and reading it is most of what opening a vault costs, so
// this reader takes the common road directly and gives up (answers false) on everything else:
//
//   - keys are taken only without escapes, as views into the input (as Boost gives them);
//   - integers of up to 18 digits go to `on_int64`; every other number, once it is known to be
//     well formed and its exponent has at most six digits, goes to `on_inexact_number()`, which
//     may give up (false) or go on;
//   - any error, nesting deeper than `maxDepth` - 1, or a handler answering false gives up.
//
// What it accepts, Boost's parser (default options) accepts with the same events, so a caller
// reads with it first and runs Boost's parser only when it gives up:
//
//   if (!readJsonEvents(bytes, handler, 64)) { boost::json::basic_parser<H> p(…); p.write_some(…); }
//
// The handler needs Boost's handler members that a whole, comment-free document can call
// (`on_document_begin` … `on_null`, without the `_part` ones) and `bool on_inexact_number()`.
#include "core/text/utf8.hpp"

#include <boost/json/string_view.hpp>
#include <boost/system/error_code.hpp>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vemo {

namespace json_events_detail {

// Bytes a string holds as they are: printable ASCII other than the quote and the backslash.
constexpr std::array<bool, 256> plainBytes() {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}
inline constexpr std::array<bool, 256> kPlain = plainBytes();

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// The high bit of each byte of `w` (read little-endian) that is not plain, possibly with
// false marks above a true one, so the lowest mark is exact: the first byte that is a quote, a
// backslash, a control byte or non-ASCII.
inline std::uint64_t unplainMarks(std::uint64_t w) {
  auto zeros = [](std::uint64_t v) { return (v - kOnes) & ~v; };
  return (w | zeros(w ^ (kOnes * '"')) | zeros(w ^ (kOnes * '\\')) | ((w - kOnes * 0x20) & ~w)) & kHighs;
}

}  // namespace json_events_detail

template <class Handler>
class JsonEventReader {
 public:
  JsonEventReader(std::string_view input, Handler& handler, std::size_t maxDepth)
      : p_(input.data()), end_(input.data() + input.size()), h_(handler), maxDepth_(maxDepth) {}

  bool read() {
    if (!h_.on_document_begin(ec_)) return false;
    skipSpace();
    if (!value(0)) return false;
    skipSpace();
    return p_ == end_ && h_.on_document_end(ec_);
  }

 private:
  using View = boost::json::string_view;

  static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  void skipSpace() {
    // Every byte above the space character ends it at once: documents are mostly written compact.
    while (p_ != end_ && static_cast<unsigned char>(*p_) <= ' ' && isSpace(*p_)) ++p_;
  }

  bool value(std::size_t depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return object(depth + 1);
      case '[': return array(depth + 1);
      case '"': {
        std::string_view s;
        if (!string(s, true)) return false;
        return h_.on_string(View(s.data(), s.size()), s.size(), ec_);
      }
      case 't': return word("true") && h_.on_bool(true, ec_);
      case 'f': return word("false") && h_.on_bool(false, ec_);
      case 'n': return word("null") && h_.on_null(ec_);
      default: return number();
    }
  }

  bool word(std::string_view w) {
    if (static_cast<std::size_t>(end_ - p_) < w.size() || std::memcmp(p_, w.data(), w.size()) != 0) return false;
    p_ += w.size();
    return true;
  }

  bool object(std::size_t depth) {
    if (depth >= maxDepth_) return false;
    ++p_;
    if (!h_.on_object_begin(ec_)) return false;
    skipSpace();
    std::size_t n = 0;
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return h_.on_object_end(0, ec_);
    }
    for (;;) {
      std::string_view key;
      if (p_ == end_ || *p_ != '"' || !string(key, false)) return false;
      if (!h_.on_key(View(key.data(), key.size()), key.size(), ec_)) return false;
      skipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      skipSpace();
      if (!value(depth)) return false;
      ++n;
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return h_.on_object_end(n, ec_);
      }
      if (*p_ != ',') return false;
      ++p_;
      skipSpace();
    }
  }

  bool array(std::size_t depth) {
    if (depth >= maxDepth_) return false;
    ++p_;
    if (!h_.on_array_begin(ec_)) return false;
    skipSpace();
    std::size_t n = 0;
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return h_.on_array_end(0, ec_);
    }
    for (;;) {
      if (!value(depth)) return false;
      ++n;
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        return h_.on_array_end(n, ec_);
      }
      if (*p_ != ',') return false;
      ++p_;
      skipSpace();
    }
  }

  // The first byte at or after `p` that a string does not hold as it is (or the end).
  const char* skipPlain(const char* p) const {
    static_assert(std::endian::native == std::endian::little, "the marks are read from the low byte up");
    while (end_ - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if (std::uint64_t marks = json_events_detail::unplainMarks(w)) return p + (std::countr_zero(marks) >> 3);
      p += 8;
    }
    while (p != end_ && json_events_detail::kPlain[static_cast<unsigned char>(*p)]) ++p;
    return p;
  }

  // Reads the string whose opening quote is at p_. `out` views the input when the string has no
  // escapes, else the decoded text in scratch_.
  bool string(std::string_view& out, bool escapesAllowed) {
    const char* begin = ++p_;
    for (;;) {
      p_ = skipPlain(p_);
      if (p_ == end_) return false;
      if (*p_ == '"') {
        out = std::string_view(begin, static_cast<std::size_t>(p_ - begin));
        ++p_;
        return true;
      }
      if (static_cast<unsigned char>(*p_) >= 0x80) {
        if (!utf8()) return false;
      } else if (*p_ == '\\' && escapesAllowed) {
        scratch_.assign(begin, p_);
        return escaped(out);
      } else {
        return false;  // a control character, or an escape in a key
      }
    }
  }

  // The rest of a string after its first backslash, decoded into scratch_.
  bool escaped(std::string_view& out) {
    for (;;) {
      const char* from = p_;
      p_ = skipPlain(p_);
      scratch_.append(from, p_);
      if (p_ == end_) return false;
      if (*p_ == '"') {
        ++p_;
        out = scratch_;
        return true;
      }
      if (static_cast<unsigned char>(*p_) >= 0x80) {
        from = p_;
        if (!utf8()) return false;
        scratch_.append(from, p_);
      } else if (*p_ == '\\') {
        if (!escape()) return false;
      } else {
        return false;
      }
    }
  }

  bool escape() {
    if (end_ - p_ < 2) return false;
    char e = p_[1];
    p_ += 2;
    switch (e) {
      case '"': scratch_.push_back('"'); return true;
      case '\\': scratch_.push_back('\\'); return true;
      case '/': scratch_.push_back('/'); return true;
      case 'b': scratch_.push_back('\b'); return true;
      case 'f': scratch_.push_back('\f'); return true;
      case 'n': scratch_.push_back('\n'); return true;
      case 'r': scratch_.push_back('\r'); return true;
      case 't': scratch_.push_back('\t'); return true;
      case 'u': break;
      default: return false;
    }
    std::uint32_t cp = 0;
    if (!hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      std::uint32_t low = 0;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
      p_ += 2;
      if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    text::appendUtf8(scratch_, cp);
    return true;
  }

  bool hex4(std::uint32_t& cp) {
    if (end_ - p_ < 4) return false;
    for (int i = 0; i < 4; ++i) {
      char c = *p_++;
      std::uint32_t d;
      if (isDigit(c)) d = static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') d = static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = static_cast<std::uint32_t>(c - 'A' + 10);
      else return false;
      cp = cp * 16 + d;
    }
    return true;
  }

  // One well-formed UTF-8 sequence at p_ (its lead byte is non-ASCII): no overlong forms, no
  // surrogates, nothing past U+10FFFF.
  bool utf8() {
    auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    auto tail = [&](std::ptrdiff_t i) { return (byte(i) & 0xC0) == 0x80; };
    std::ptrdiff_t left = end_ - p_;
    unsigned char lead = byte(0);
    std::ptrdiff_t size;
    unsigned char low = 0x80;  // the second byte's bounds
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      size = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      size = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (left < size || byte(1) < low || byte(1) > high) return false;
    for (std::ptrdiff_t i = 2; i < size; ++i) {
      if (!tail(i)) return false;
    }
    p_ += size;
    return true;
  }

  bool number() {
    const char* start = p_;
    if (*p_ == '-') ++p_;
    const char* digits = p_;
    if (p_ == end_ || !isDigit(*p_)) return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && isDigit(*p_)) ++p_;
    }
    std::size_t count = static_cast<std::size_t>(p_ - digits);
    bool exact = true;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (!moreDigits()) return false;
      exact = false;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      const char* exponent = p_;
      if (!moreDigits()) return false;
      // Boost refuses an exponent past its integer range ("exponent overflow").
      if (p_ - exponent > kMaxExponentDigits) return false;
      exact = false;
    }
    // Negative zero and integers that may not fit an int64 are Boost's to represent.
    if (!exact || count > 18 || (start != digits && *digits == '0')) return h_.on_inexact_number();
    std::int64_t v = 0;
    for (const char* d = digits; d != digits + count; ++d) v = v * 10 + (*d - '0');
    if (start != digits) v = -v;
    return h_.on_int64(v, View(start, static_cast<std::size_t>(p_ - start)), ec_);
  }

  bool moreDigits() {
    if (p_ == end_ || !isDigit(*p_)) return false;
    while (p_ != end_ && isDigit(*p_)) ++p_;
    return true;
  }

  static constexpr std::ptrdiff_t kMaxExponentDigits = 6;

  const char* p_;
  const char* end_;
  Handler& h_;
  std::size_t maxDepth_;
  boost::system::error_code ec_;
  std::string scratch_;
};

// Reads `input` into `handler`'s events; false when the reader gave up (see above).
template <class Handler>
bool readJsonEvents(std::string_view input, Handler& handler, std::size_t maxDepth) {
  return JsonEventReader<Handler>(input, handler, maxDepth).read();
}

}  // namespace vemo
