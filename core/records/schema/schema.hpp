#pragma once
// Record schemas as data, and the one interpreter that checks a JSON value against them.
//
// Every stored type is a table of field rules (required or not, the value's kind, options,
// length and range bounds, a named format, list bounds, nested object fields), so the many types
// read as tables instead of code:
//
//   constexpr Shape kLabel = text(0, 40);
//   constexpr Field kEntry[] = {{"value", &kValue, true}, {"label", &kLabel, false}};
//
// Objects are open: keys no rule names pass unchecked. The few rules that a table cannot say
// (one primary contact entry, the done rule) are named functions hung on the object's shape.
// Issues are collected as "{path joined with .}: {message}", and checking stops after `limit`.
//
// Every record of a vault passes here on load, so the interpreter keeps the valid path cheap:
// the path is a stack of views and list positions that becomes text only when an issue is
// found, and each object's members are matched to its rules through a key index built once
// per rule table (`Compiled`), instead of one lookup in the object per rule.
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vemo::schema {

enum class Kind : std::uint8_t { Any, String, Boolean, True, Integer, Number, Object, List, OneOf };

// Named string formats; see formatMessage() for what each accepts.
enum class Format : std::uint8_t {
  None,
  Timestamp,      // YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS (shape only)
  Day,            // YYYY-MM-DD (shape only)
  FlexibleDate,   // a Day or --MM-DD naming a real day (year 2000 when none)
  Month,          // YYYY-MM
  Clock,          // HH:MM
  RecordId,
  AboutId,        // a record id or a mail-thread id
  Placement,      // a folder id, or empty for the top level
  Handle,         // [a-z0-9][a-z0-9-]*
  Tag,            // [a-z][a-z0-9-]*
  GroupKey,       // [a-z][a-z0-9-]{0,23}
  Rank,           // [0-9A-Za-z]{1,64}
};

class Issues;
class Path;
struct Field;
struct Shape;

// A rule over a whole value that fields alone cannot express. `path` is the value's own path.
using Rule = void (*)(const boost::json::value& value, Path& path, Issues& issues);

inline constexpr double kNoBound = std::numeric_limits<double>::infinity();

struct Shape {
  Kind kind = Kind::Any;
  bool nullable = false;
  Format format = Format::None;
  // Characters of a string, or entries of a list.
  std::uint32_t minLength = 0;
  std::uint32_t maxLength = std::numeric_limits<std::uint32_t>::max();
  std::span<const std::string_view> options{};
  double min = -kNoBound;
  double max = kNoBound;
  const Shape* element = nullptr;          // List
  std::span<const Field> fields{};         // Object
  std::span<const Shape* const> anyOf{};   // OneOf: the value must fit one of them
  Rule rule = nullptr;                     // after the fields (Object) or entries (List)
};

struct Field {
  std::string_view key;
  const Shape* shape;
  bool required = false;
};

// Where a value sits: object keys and list positions, from the record down. Keys are views into
// the rule tables, which live for the whole program.
class Path {
 public:
  void push(std::string_view key) { push(Segment{key, 0}); }
  void push(std::size_t index) { push(Segment{{}, index}); }
  void pop() {
    --size_;
    if (size_ >= kInline) overflow_.pop_back();
  }
  // The segments joined with ".".
  std::string text() const;

 private:
  struct Segment {
    std::string_view key;  // a null view marks a list position
    std::size_t index;
  };
  // Rule tables nest a few levels; deeper paths (none today) spill into `overflow_`.
  static constexpr std::size_t kInline = 12;
  void push(Segment s) {
    if (size_ < kInline) {
      inline_[size_] = s;
    } else {
      overflow_.push_back(s);
    }
    ++size_;
  }
  const Segment& at(std::size_t i) const { return i < kInline ? inline_[i] : overflow_[i - kInline]; }
  std::array<Segment, kInline> inline_{};
  std::vector<Segment> overflow_;
  std::size_t size_ = 0;
};

class Issues {
 public:
  explicit Issues(std::size_t limit = 3) : limit_(limit) {}
  bool full() const { return items_.size() >= limit_; }
  void add(const Path& path, std::string_view message);
  const std::vector<std::string>& items() const { return items_; }
  // The issues joined with "; ".
  std::string joined() const;

 private:
  std::size_t limit_;
  std::vector<std::string> items_;
};

// Key indexes for every field table reachable from some roots, built once. A table without an
// index is still checked, one lookup per rule.
class Compiled {
 public:
  explicit Compiled(std::span<const std::span<const Field>> roots);

  // The table's key index: for a key, the first field (in table order) with that key.
  struct KeyIndex {
    std::vector<std::uint16_t> slots;  // field position + 1; 0 is free
    std::vector<std::uint64_t> heads;  // each field key's first eight bytes, zero-padded
    std::vector<std::uint16_t> next;   // the next field with the same key, or kNone
    std::size_t mask = 0;
    std::size_t size = 0;  // the table's length, as the table's address alone could be a prefix
    bool repeats = false;  // some key is named by two rules
    // The required rules as bits by position (the first 128 rules), and whether a later one is.
    std::uint64_t required[2] = {0, 0};
    bool requiredBeyond = false;
    static constexpr std::uint16_t kNone = 0xFFFF;
    std::uint16_t find(std::span<const Field> fields, std::string_view key) const;

    // A key's first eight bytes, zero-padded. Byte by byte: a copy of a varying length would be
    // a library call in WebAssembly, and this runs for every key of every record.
    static std::uint64_t head(std::string_view key) {
      std::uint64_t h = 0;
      if (key.size() >= 8) {
        std::memcpy(&h, key.data(), 8);
        return h;
      }
      for (std::size_t i = key.size(); i-- > 0;) h = (h << 8) | static_cast<unsigned char>(key[i]);
      return h;
    }
    // Whether rule `i`'s key is `key`, whose head is `h`.
    bool matches(std::span<const Field> fields, std::size_t i, std::string_view key, std::uint64_t h) const {
      std::string_view candidate = fields[i].key;
      if (heads[i] != h || candidate.size() != key.size()) return false;
      for (std::size_t at = 8; at < key.size(); ++at) {
        if (candidate[at] != key[at]) return false;
      }
      return true;
    }
  };
  const KeyIndex* find(std::span<const Field> fields) const;

 private:
  void add(std::span<const Field> fields);
  void addShape(const Shape* shape);
  std::unordered_map<const Field*, KeyIndex> indexes_;
};

void check(const boost::json::value& value, const Shape& shape, Path& path, Issues& issues,
           const Compiled* compiled = nullptr);
void checkFields(const boost::json::object& object, std::span<const Field> fields, Path& path, Issues& issues,
                 const Compiled* compiled = nullptr);

bool matchesFormat(std::string_view text, Format format);

// What a single string or number breaks, if anything: the checks `check` reports, shared with
// the event checker (schema_events.hpp), which needs only whether a value fits.
enum class Fault : std::uint8_t { None, Kind, Option, TooShort, TooLong, Format, Below, Above };
// For a Kind::String shape.
Fault stringFault(std::string_view text, const Shape& shape);
// For a Kind::Integer or Kind::Number shape; integral doubles count as whole numbers.
Fault numberFault(double n, const Shape& shape);

// Builders that keep the tables short.
constexpr Shape text(std::uint32_t minLength = 0,
                     std::uint32_t maxLength = std::numeric_limits<std::uint32_t>::max()) {
  return Shape{.kind = Kind::String, .minLength = minLength, .maxLength = maxLength};
}
constexpr Shape formatted(Format format) { return Shape{.kind = Kind::String, .format = format}; }
constexpr Shape oneOf(std::span<const std::string_view> options) {
  return Shape{.kind = Kind::String, .options = options};
}
constexpr Shape integer(double min = -kNoBound, double max = kNoBound) {
  return Shape{.kind = Kind::Integer, .min = min, .max = max};
}
constexpr Shape number(double min = -kNoBound) { return Shape{.kind = Kind::Number, .min = min}; }
constexpr Shape listOf(const Shape* element, std::uint32_t maxLength = std::numeric_limits<std::uint32_t>::max(),
                       std::uint32_t minLength = 0, Rule rule = nullptr) {
  return Shape{.kind = Kind::List, .minLength = minLength, .maxLength = maxLength, .element = element,
               .rule = rule};
}
constexpr Shape objectOf(std::span<const Field> fields, Rule rule = nullptr) {
  return Shape{.kind = Kind::Object, .fields = fields, .rule = rule};
}
constexpr Shape orNull(Shape shape) {
  shape.nullable = true;
  return shape;
}

}  // namespace vemo::schema
