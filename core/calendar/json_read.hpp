#pragma once
// Small readers over untrusted JSON members, shared by the calendar code.
//
// Records and call arguments come from outside; these never throw and say "absent" for any
// value of the wrong type:
//
//   wholeNumber(obj.if_contains("interval"))   // 2 for 2 and 2.0, none for 2.5, "2" or null
//   stringMember(obj, "title")                 // "" when absent or not a string
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string_view>

namespace vemo::calendar_json {

// An integral JSON number (JavaScript's Number.isInteger) within ±2^53.
std::optional<long long> wholeNumber(const boost::json::value* v);

inline std::string_view stringMember(const boost::json::object& o, std::string_view key) {
  const auto* v = o.if_contains(key);
  return v != nullptr && v->is_string() ? std::string_view(v->get_string()) : std::string_view();
}

inline const boost::json::object* objectMember(const boost::json::object& o, std::string_view key) {
  const auto* v = o.if_contains(key);
  return v != nullptr && v->is_object() ? &v->get_object() : nullptr;
}

inline bool boolMember(const boost::json::object& o, std::string_view key) {
  const auto* v = o.if_contains(key);
  return v != nullptr && v->is_bool() && v->get_bool();
}

}  // namespace vemo::calendar_json
