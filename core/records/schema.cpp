/*
 * Checks a JSON value against a `Shape` and gathers readable messages in `Issues`. `check` calls
 * itself for list entries and `checkFields` for objects, which calls `check` for each declared
 * field that is present. Both add a segment to the shared `path` before going down and remove it
 * afterwards, so a message names the value at hand and the caller gets its path back unchanged.
 * The walk stops once `Issues` is full.
 */
#include "core/records/schema.hpp"

#include "core/records/record_id.hpp"
#include "core/records/utf8_scan.hpp"
#include "core/time/date_values.hpp"

#include <boost/json.hpp>

#include <cmath>

namespace vemo::schema {
namespace {

// Direct comparison also holds for bytes above 127, for which `std::isdigit` is undefined when
// char is signed.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

// `pattern` spells the shape: 9 a digit, anything else itself.
bool hasShape(std::string_view text, std::string_view pattern) {
  // Equal lengths make `pattern[i]` valid in the loop below.
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (pattern[i] == '9' ? !isDigit(text[i]) : text[i] != pattern[i]) return false;
  }
  return true;
}

// Accepts "a-b2", and "2b" only with `digitFirst`; a leading dash fails and a trailing one passes.
// `maxLength` includes the first character, and bytes equal characters because only ASCII passes.
bool isKey(std::string_view text, bool digitFirst, std::size_t maxLength) {
  if (text.empty() || text.size() > maxLength) return false;
  if (!isLower(text[0]) && !(digitFirst && isDigit(text[0]))) return false;
  for (char c : text.substr(1)) {
    if (!isLower(c) && !isDigit(c) && c != '-') return false;
  }
  return true;
}

// Each text reads on from the path that `Issues::add` puts before it, as in "day: isn't a day
// (write 2026-03-14)".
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
  // Below 1e15 a whole double is exact and fits a long long, so a limit of 5 prints as "5" and not
  // in the serializer's exponent form "5E0".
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
    // `check` doesn't ask for a message for these two kinds: `Any` accepts every value and `OneOf`
    // has its own wording.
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
  // Boost.JSON keeps three number types; all become a double so that one comparison serves the
  // limits. `out` stays untouched when the value is no number.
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

// Reports at most one issue per string. A shape with options is settled by them alone, and its
// length limits and format aren't looked at.
void checkString(std::string_view s, const Shape& shape, std::vector<std::string>& path, Issues& issues) {
  if (!shape.options.empty()) {
    for (std::string_view option : shape.options) {
      if (s == option) return;
    }
    issues.add(path, optionsMessage(shape.options));
    return;
  }
  // Counting walks the whole string, so it is skipped when neither limit is set; the largest
  // uint32 stands for no upper limit. Code points are counted, not bytes: "č" is one.
  if (shape.minLength > 0 || shape.maxLength != std::numeric_limits<std::uint32_t>::max()) {
    std::size_t n = codePointCount(s);
    if (n < shape.minLength) {
      issues.add(path, shape.minLength == 1 ? std::string("can't be empty")
                                            : "must be at least " + std::to_string(shape.minLength) +
                                                  " characters");
      return;
    }
    if (n > shape.maxLength) {
      issues.add(path, "must be at most " + std::to_string(shape.maxLength) + " characters");
      return;
    }
  }
  if (shape.format != Format::None && !matchesFormat(s, shape.format)) {
    issues.add(path, formatMessage(shape.format));
  }
}

// The probe has its own path and list, so a failed alternative leaves nothing in the caller's
// issues. Its limit of one ends the walk at the first mismatch.
bool fitsAlone(const boost::json::value& value, const Shape& shape) {
  std::vector<std::string> path;
  Issues probe(1);
  check(value, shape, path, probe);
  return probe.items().empty();
}

}  // namespace

// Joins the path with dots: {"reminders", "0", "key"} and "is required" give "reminders.0.key: is
// required". Once the list is full, further messages are dropped silently.
void Issues::add(const std::vector<std::string>& path, std::string_view message) {
  if (full()) return;
  std::string line;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) line += '.';
    line += path[i];
  }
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
      // Timestamp, Day, Month and Clock test digits and separators only, so "2026-13-45" passes as
      // a Day. Of the date formats, FlexibleDate alone also asks `isValidDay`.
      return hasShape(s, "9999-99-99") || hasShape(s, "9999-99-99T99:99") ||
             hasShape(s, "9999-99-99T99:99:99");
    case Format::Day: return hasShape(s, "9999-99-99");
    case Format::FlexibleDate:
      // Dropping one dash turns "--03-14" into "-03-14", and the prefix makes it "2000-03-14".
      // 2000 is a leap year, so "--02-29" names a real day.
      if (hasShape(s, "--99-99")) return isValidDay("2000" + std::string(s.substr(1)));
      return hasShape(s, "9999-99-99") && isValidDay(s);
    case Format::Month: return hasShape(s, "9999-99");
    case Format::Clock: return hasShape(s, "99:99");
    case Format::RecordId: return isRecordId(s);
    case Format::AboutId: return isRecordId(s) || isMailThreadId(s);
    // An empty string is a valid placement, unlike the other id formats, which pass it to the id
    // tests.
    case Format::Placement: return s.empty() || isRecordId(s);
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

void check(const boost::json::value& value, const Shape& shape, std::vector<std::string>& path,
           Issues& issues) {
  if (issues.full()) return;
  // Null is settled before the kind. Without `nullable` it goes on and fails as a wrong type,
  // unless the kind is `Any` or an alternative of `OneOf` takes it.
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
      // `readNumber` must come first, since it sets `n` for the other tests. A whole-number shape
      // takes 3.0 and refuses 3.5.
      if (!readNumber(value, n) || !std::isfinite(n) ||
          (shape.kind == Kind::Integer && n != std::floor(n))) {
        return issues.add(path, kindMessage(shape));
      }
      // Both limits are inclusive.
      if (n < shape.min) return issues.add(path, "must be at least " + numberText(shape.min));
      if (n > shape.max) return issues.add(path, "must be at most " + numberText(shape.max));
      return;
    }
    case Kind::Object:
      if (!value.is_object()) return issues.add(path, kindMessage(shape));
      checkFields(value.get_object(), shape.fields, path, issues);
      // The rule runs after the fields, and also when they have issues as long as there is room
      // for more. A rule therefore can't assume that the fields it reads are present or of the
      // right kind.
      if (shape.rule != nullptr && !issues.full()) shape.rule(value, path, issues);
      return;
    case Kind::List: {
      if (!value.is_array()) return issues.add(path, kindMessage(shape));
      const auto& list = value.get_array();
      // For lists these limits count entries, where for strings they count code points. A list of
      // the wrong length is reported once and its entries aren't checked.
      if (list.size() < shape.minLength) {
        return issues.add(path, "must hold at least " + std::to_string(shape.minLength) +
                                    (shape.minLength == 1 ? " entry" : " entries"));
      }
      if (list.size() > shape.maxLength) {
        return issues.add(path, "must hold at most " + std::to_string(shape.maxLength) + " entries");
      }
      // Without an element shape the entries may be anything. Indexes in the path start at 0.
      if (shape.element != nullptr) {
        for (std::size_t i = 0; i < list.size() && !issues.full(); ++i) {
          path.push_back(std::to_string(i));
          check(list[i], *shape.element, path, issues);
          path.pop_back();
        }
      }
      if (shape.rule != nullptr && !issues.full()) shape.rule(value, path, issues);
      return;
    }
    case Kind::OneOf:
      // The first alternative that fits ends the search. If none does, a single message stands for
      // all, since the reasons of each attempt are discarded with its probe.
      for (const Shape* option : shape.anyOf) {
        if (fitsAlone(value, *option)) return;
      }
      return issues.add(path, "doesn't match any of its allowed forms");
  }
}

// Walks the declared fields and not the object's keys, so undeclared keys pass without an issue.
void checkFields(const boost::json::object& object, std::span<const Field> fields,
                 std::vector<std::string>& path, Issues& issues) {
  for (const Field& field : fields) {
    // Leaving here, before the path grows, keeps each added segment matched by the removal at the
    // end of the loop.
    if (issues.full()) return;
    path.emplace_back(field.key);
    // A field holding null is present: it goes to `check`, where `nullable` decides, and isn't
    // reported as required.
    if (const auto* v = object.if_contains(field.key)) {
      check(*v, *field.shape, path, issues);
    } else if (field.required) {
      issues.add(path, "is required");
    }
    path.pop_back();
  }
}

}  // namespace vemo::schema
