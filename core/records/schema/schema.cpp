/*
 * Checks a JSON value against a Shape by walking both together. check settles one value by its
 * kind and hands an object to checkFields, which calls check again for the members that rules
 * name; lists and OneOf options recurse in the same way. Path grows by one segment before a
 * descent, shrinks after it, and becomes text only in Issues::add. stringFault and numberFault
 * judge strings and numbers without writing a message. Compiled is built beforehand from the root
 * tables and gives checkFields its key indexes; without one, checkFields makes one object lookup
 * per rule.
 */
#include "core/records/schema/schema.hpp"

#include "core/records/state/record_id.hpp"
#include "core/text/utf8.hpp"
#include "core/time/date_values.hpp"

#include <boost/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace vemo::schema {
namespace {

// Tables longer than this are checked rule by rule (none is: the longest has about fifty).
constexpr std::size_t kMaxIndexedFields = 96;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// `pattern` spells the shape: 9 a digit, anything else itself.
bool hasShape(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  // Without an early exit: the loop is short, and every stored timestamp passes it whole.
  bool bad = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bad |= pattern[i] == '9' ? !isDigit(text[i]) : text[i] != pattern[i];
  }
  return !bad;
}

// maxLength counts bytes, which are also characters here because only ASCII passes. A dash can't
// lead but may end the key, so "a-" passes and "-a" doesn't.
bool isKey(std::string_view text, bool digitFirst, std::size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return false;
  if (!isLower(text[0]) && !(digitFirst && isDigit(text[0]))) return false;
  for (char c : text.substr(1)) {
    if (!isLower(c) && !isDigit(c) && c != '-') return false;
  }
  return true;
}

// isRecordId, with the all-ASCII ids (nearly all) decided here without decoding.
bool recordId(std::string_view s) {
  std::size_t colon = 0;
  while (colon < s.size() && isLower(s[colon])) ++colon;
  // The end test comes before s[colon] is read. For "note:ab12" colon is 4 and rest is 9 - 4 - 1 =
  // 4; ":ab12" fails with no letters in front, and "note" for want of a colon.
  if (colon == 0 || colon == s.size() || s[colon] != ':') return false;
  std::size_t rest = s.size() - colon - 1;
  for (std::size_t i = colon + 1; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    // Bytes and characters no longer match in number, so rest can't be held to the length limit;
    // isRecordId decides on the whole string.
    if (c >= 0x80) return isRecordId(s);
    if ((c >= 0x09 && c <= 0x0D) || c == ' ') return false;
  }
  return rest >= 1 && rest <= 200;
}

std::string formatMessage(Format format) {
  switch (format) {
    case Format::Timestamp: return "isn't a timestamp (write 2026-03-14T09:30:00)";
    case Format::Day: return "isn't a day (write 2026-03-14)";
    case Format::FlexibleDate: return "isn't a date (write 2026-03-14, or --03-14 without the year)";
    case Format::Month: return "isn't a month (write 2026-03)";
    case Format::Clock: return "isn't a time of day (write 09:30)";
    case Format::RecordId: return "isn't a record id";
    case Format::AboutId: return "isn't a record id or a mail thread id";
    case Format::Placement: return "isn't a folder id";
    case Format::Handle:
      return "must start with a lower-case letter or digit, then lower-case letters, digits and dashes";
    case Format::Tag: return "must start with a lower-case letter, then lower-case letters, digits and dashes";
    case Format::GroupKey:
      return "must be a lower-case letter followed by up to 23 lower-case letters, digits or dashes";
    case Format::Rank: return "must be 1 to 64 letters or digits";
    case Format::None: break;
  }
  return "has the wrong form";
}

std::string numberText(double n) {
  // The size test runs first, so the cast to long long can't overflow and infinity never reaches
  // it. A bound of 40.0 reads "40".
  if (std::abs(n) < 1e15 && n == std::floor(n)) return std::to_string(static_cast<long long>(n));
  return boost::json::serialize(boost::json::value(n));
}

std::string kindMessage(const Shape& shape) {
  std::string what;
  switch (shape.kind) {
    case Kind::String: what = "a string"; break;
    case Kind::Boolean: what = "true or false"; break;
    case Kind::True: what = "true"; break;
    case Kind::Integer: what = "a whole number"; break;
    case Kind::Number: what = "a number"; break;
    case Kind::Object: what = "an object"; break;
    case Kind::List: what = "a list"; break;
    case Kind::Any:
    case Kind::OneOf: what = "a value"; break;
  }
  return "must be " + what + (shape.nullable ? " or null" : "");
}

std::string optionsMessage(std::span<const std::string_view> options) {
  std::string message = "must be one of ";
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i > 0) message += ", ";
    message += options[i];
  }
  return message;
}

// The value as a number when it is one; integral doubles count as whole numbers, as in the page.
bool readNumber(const boost::json::value& v, double& out) {
  if (v.is_int64()) {
    out = static_cast<double>(v.get_int64());
  } else if (v.is_uint64()) {
    out = static_cast<double>(v.get_uint64());
  } else if (v.is_double()) {
    out = v.get_double();
  } else {
    return false;
  }
  return true;
}

void checkString(std::string_view s, const Shape& shape, Path& path, Issues& issues) {
  switch (stringFault(s, shape)) {
    case Fault::None: return;
    case Fault::Option: return issues.add(path, optionsMessage(shape.options));
    case Fault::TooShort:
      return issues.add(path, shape.minLength == 1 ? std::string("can't be empty")
                                                   : "must be at least " + std::to_string(shape.minLength) +
                                                         " characters");
    case Fault::TooLong:
      return issues.add(path, "must be at most " + std::to_string(shape.maxLength) + " characters");
    default: return issues.add(path, formatMessage(shape.format));
  }
}

// Tries one option of a OneOf with a path and an issue list of its own, so a failed option leaves
// nothing in the caller's list. A limit of 1 ends the walk at the first mismatch.
bool fitsAlone(const boost::json::value& value, const Shape& shape, const Compiled* compiled) {
  Path path;
  Issues probe(1);
  check(value, shape, path, probe, compiled);
  return probe.items().empty();
}

}  // namespace

std::string Path::text() const {
  std::string out;
  for (std::size_t i = 0; i < size_; ++i) {
    if (i > 0) out += '.';
    const Segment& s = at(i);
    // Tells the two segment kinds apart: push(index) stores a default view, whose data is null.
    // Pushing "emails", 1 and "value" gives "emails.1.value", with positions counted from 0.
    if (s.key.data() == nullptr) {
      out += std::to_string(s.index);
    } else {
      out += s.key;
    }
  }
  return out;
}

void Issues::add(const Path& path, std::string_view message) {
  if (full()) return;
  std::string line = path.text();
  line += ": ";
  line += message;
  items_.push_back(std::move(line));
}

std::string Issues::joined() const {
  std::string out;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) out += "; ";
    out += items_[i];
  }
  return out;
}

bool matchesFormat(std::string_view s, Format format) {
  switch (format) {
    case Format::None: return true;
    case Format::Timestamp:
      // The three lengths are prefixes of one shape.
      return (s.size() == 10 || s.size() == 16 || s.size() == 19) &&
             hasShape(s, std::string_view("9999-99-99T99:99:99").substr(0, s.size()));
    case Format::Day: return hasShape(s, "9999-99-99");
    case Format::FlexibleDate:
      // "--02-29" becomes "2000" plus "-02-29"; 2000 is a leap year, so 29 February is accepted
      // when no year is given.
      if (hasShape(s, "--99-99")) return isValidDay("2000" + std::string(s.substr(1)));
      return hasShape(s, "9999-99-99") && isValidDay(s);
    case Format::Month: return hasShape(s, "9999-99");
    case Format::Clock: return hasShape(s, "99:99");
    case Format::RecordId: return recordId(s);
    case Format::AboutId: return recordId(s) || isMailThreadId(s);
    case Format::Placement: return s.empty() || recordId(s);
    case Format::Handle: return isKey(s, true, std::string_view::npos);
    case Format::Tag: return isKey(s, false, std::string_view::npos);
    case Format::GroupKey: return isKey(s, false, 24);
    case Format::Rank:
      if (s.empty() || s.size() > 64) return false;
      for (char c : s) {
        if (!isDigit(c) && !isLower(c) && !(c >= 'A' && c <= 'Z')) return false;
      }
      return true;
  }
  return false;
}

Fault stringFault(std::string_view s, const Shape& shape) {
  // Options settle the matter alone: with them set, the length bounds and the format aren't looked
  // at.
  if (!shape.options.empty()) {
    for (std::string_view option : shape.options) {
      if (s == option) return Fault::None;
    }
    return Fault::Option;
  }
  // Counting code points walks the string, so it's done only when a bound is set. An "é" takes two
  // bytes in UTF-8 and counts as 1. Both bounds are inclusive.
  if (shape.minLength > 0 || shape.maxLength != std::numeric_limits<std::uint32_t>::max()) {
    std::size_t n = text::codePointCount(s);
    if (n < shape.minLength) return Fault::TooShort;
    if (n > shape.maxLength) return Fault::TooLong;
  }
  if (shape.format != Format::None && !matchesFormat(s, shape.format)) return Fault::Format;
  return Fault::None;
}

Fault numberFault(double n, const Shape& shape) {
  // This must come before the bounds: every ordering comparison with NaN is false, so NaN would
  // slip past both. For an Integer shape 3.0 passes and 3.5 is a Kind fault.
  if (!std::isfinite(n) || (shape.kind == Kind::Integer && n != std::floor(n))) return Fault::Kind;
  if (n < shape.min) return Fault::Below;
  if (n > shape.max) return Fault::Above;
  return Fault::None;
}

void check(const boost::json::value& value, const Shape& shape, Path& path, Issues& issues,
           const Compiled* compiled) {
  if (issues.full()) return;
  if (value.is_null() && shape.nullable) return;
  switch (shape.kind) {
    case Kind::Any: return;
    case Kind::String:
      if (!value.is_string()) return issues.add(path, kindMessage(shape));
      return checkString(value.get_string(), shape, path, issues);
    case Kind::Boolean:
      if (!value.is_bool()) issues.add(path, kindMessage(shape));
      return;
    case Kind::True:
      if (!(value.is_bool() && value.get_bool())) issues.add(path, kindMessage(shape));
      return;
    case Kind::Integer:
    case Kind::Number: {
      double n = 0;
      if (!readNumber(value, n)) return issues.add(path, kindMessage(shape));
      switch (numberFault(n, shape)) {
        case Fault::None: return;
        case Fault::Below: return issues.add(path, "must be at least " + numberText(shape.min));
        case Fault::Above: return issues.add(path, "must be at most " + numberText(shape.max));
        default: return issues.add(path, kindMessage(shape));
      }
    }
    case Kind::Object:
      if (!value.is_object()) return issues.add(path, kindMessage(shape));
      checkFields(value.get_object(), shape.fields, path, issues, compiled);
      // The rule runs even when the fields have reported issues, as long as there's room for more,
      // so it can't count on the fields having the right kinds.
      if (shape.rule != nullptr && !issues.full()) shape.rule(value, path, issues);
      return;
    case Kind::List: {
      if (!value.is_array()) return issues.add(path, kindMessage(shape));
      const auto& list = value.get_array();
      if (list.size() < shape.minLength) {
        return issues.add(path, "must hold at least " + std::to_string(shape.minLength) +
                                    (shape.minLength == 1 ? " entry" : " entries"));
      }
      if (list.size() > shape.maxLength) {
        return issues.add(path, "must hold at most " + std::to_string(shape.maxLength) + " entries");
      }
      if (shape.element != nullptr) {
        for (std::size_t i = 0; i < list.size() && !issues.full(); ++i) {
          path.push(i);
          check(list[i], *shape.element, path, issues, compiled);
          path.pop();
        }
      }
      if (shape.rule != nullptr && !issues.full()) shape.rule(value, path, issues);
      return;
    }
    case Kind::OneOf:
      // The first option that fits ends the search. When none fits, the single issue names this
      // value's own path and not what failed inside an option.
      for (const Shape* option : shape.anyOf) {
        if (fitsAlone(value, *option, compiled)) return;
      }
      return issues.add(path, "doesn't match any of its allowed forms");
  }
}

void checkFields(const boost::json::object& object, std::span<const Field> fields, Path& path, Issues& issues,
                 const Compiled* compiled) {
  const Compiled::KeyIndex* index = compiled != nullptr ? compiled->find(fields) : nullptr;
  // The length test also guards found, which has room for kMaxIndexedFields pointers. In this loop
  // a key named by two rules is looked up and checked for each.
  if (index == nullptr || fields.size() > kMaxIndexedFields) {
    for (const Field& field : fields) {
      if (issues.full()) return;
      path.push(field.key);
      if (const auto* v = object.if_contains(field.key)) {
        check(*v, *field.shape, path, issues, compiled);
      } else if (field.required) {
        issues.add(path, "is required");
      }
      path.pop();
    }
    return;
  }
  // One pass over the members places each value at its rules; then the rules run in table order,
  // so the issues come in the same order as rule by rule.
  std::array<const boost::json::value*, kMaxIndexedFields> found;
  std::fill_n(found.begin(), fields.size(), nullptr);
  for (const auto& member : object) {
    // Following next brings the value to each rule that names its key. A key without a rule gives
    // kNone at once, so its member is passed over.
    for (std::uint16_t i = index->find(fields, member.key()); i != Compiled::KeyIndex::kNone; i = index->next[i]) {
      if (found[i] == nullptr) found[i] = &member.value();
    }
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (issues.full()) return;
    const Field& field = fields[i];
    if (found[i] != nullptr) {
      path.push(field.key);
      check(*found[i], *field.shape, path, issues, compiled);
      path.pop();
    } else if (field.required) {
      path.push(field.key);
      issues.add(path, "is required");
      path.pop();
    }
  }
}

// ---- Key indexes -----------------------------------------------------------------------------

namespace {

// The head and the length tell nearly all keys apart; the key compare settles the rest.
std::size_t keyHash(std::uint64_t head, std::size_t size) {
  // Keeps the top 24 bits of the wrapped product, where every bit of the head can have an effect.
  // Placing and finding a key must both use this function, or a probe would start at the wrong
  // slot.
  return static_cast<std::size_t>(((head ^ size) * 0x9E3779B97F4A7C15ull) >> 40);
}

}  // namespace

Compiled::Compiled(std::span<const std::span<const Field>> roots) {
  for (std::span<const Field> fields : roots) add(fields);
}

void Compiled::add(std::span<const Field> fields) {
  // The map entry is made before nested shapes are walked, so a table that reaches itself stops
  // here the second time. A table skipped for its length also ends the walk into its nested
  // shapes.
  if (fields.empty() || fields.size() > kMaxIndexedFields || indexes_.contains(fields.data())) return;
  KeyIndex& index = indexes_[fields.data()];
  // A power of two lets mask wrap the slot number, and at least four slots per field leave free
  // ones that end every probe. Fifty fields need 200 slots and get 256; 96 need 384 and get 512.
  std::size_t size = 8;
  while (size < fields.size() * 4) size *= 2;
  index.slots.assign(size, 0);
  index.heads.resize(fields.size());
  // heads and next must be filled before the placing loop, which calls find (it reads heads) and
  // follows next.
  for (std::size_t i = 0; i < fields.size(); ++i) index.heads[i] = KeyIndex::head(fields[i].key);
  index.next.assign(fields.size(), KeyIndex::kNone);
  index.mask = size - 1;
  index.size = fields.size();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i].required) continue;
    if (i < 128) {
      // Position 70 sets bit 6 of the second word. EventCheck compares these words with its own
      // seen bits, so the two layouts must agree.
      index.required[i / 64] |= std::uint64_t{1} << (i % 64);
    } else {
      index.requiredBeyond = true;
    }
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::uint16_t first = index.find(fields, fields[i].key);
    if (first != KeyIndex::kNone) {
      // A key named twice: chain the later rule behind the earlier ones.
      index.repeats = true;
      std::uint16_t last = first;
      while (index.next[last] != KeyIndex::kNone) last = index.next[last];
      // Only the first rule of a key sits in slots. A key at positions 1, 4 and 6 gives next[1] =
      // 4 and next[4] = 6, which keeps table order.
      index.next[last] = static_cast<std::uint16_t>(i);
      continue;
    }
    std::size_t slot = keyHash(index.heads[i], fields[i].key.size()) & index.mask;
    while (index.slots[slot] != 0) slot = (slot + 1) & index.mask;
    index.slots[slot] = static_cast<std::uint16_t>(i + 1);
  }
  for (const Field& field : fields) addShape(field.shape);
}

void Compiled::addShape(const Shape* shape) {
  // The loop follows lists of lists, and recursion follows OneOf options. No kind test is needed,
  // as members a shape doesn't set are null or empty and add returns on an empty table.
  for (; shape != nullptr; shape = shape->element) {
    add(shape->fields);
    for (const Shape* option : shape->anyOf) addShape(option);
  }
}

std::uint16_t Compiled::KeyIndex::find(std::span<const Field> fields, std::string_view key) const {
  std::uint64_t h = head(key);
  for (std::size_t slot = keyHash(h, key.size()) & mask;; slot = (slot + 1) & mask) {
    std::uint16_t entry = slots[slot];
    if (entry == 0) return kNone;
    if (matches(fields, entry - 1, key, h)) return static_cast<std::uint16_t>(entry - 1);
  }
}

const Compiled::KeyIndex* Compiled::find(std::span<const Field> fields) const {
  auto it = indexes_.find(fields.data());
  // A span with the same start but another length is another table, so it gets no index.
  // unordered_map keeps its elements in place, so later insertions wouldn't move the index pointed
  // to.
  return it == indexes_.end() || it->second.size != fields.size() ? nullptr : &it->second;
}

}  // namespace vemo::schema
