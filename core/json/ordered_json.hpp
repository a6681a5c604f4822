#pragma once
// Order-keeping edits of Boost.JSON objects.
//
// Records keep their keys in the order they arrived, and serialising an unchanged record must
// give the same text. Boost.JSON 1.81's `object::erase` moves the last member into the hole,
// which would reorder a record, so removals go through `eraseKeepOrder`:
//
//   {"a":1,"b":2,"c":3}  eraseKeepOrder "a"  →  {"b":2,"c":3}   (not {"c":3,"b":2})
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <string_view>

namespace vemo {

// Removes `key` keeping the order of the remaining members; false when it was not there.
bool eraseKeepOrder(boost::json::object& object, std::string_view key);

// Sets `key` in place when present, else appends it (the order a script's object spread gives).
void setKeepOrder(boost::json::object& object, std::string_view key, boost::json::value value);

// The member's value, or nullptr when absent.
const boost::json::value* member(const boost::json::object& object, std::string_view key);
const boost::json::value* member(const boost::json::value& value, std::string_view key);

// The member as a string, or an empty view when absent or not a string.
std::string_view stringMember(const boost::json::object& object, std::string_view key);

}  // namespace vemo
