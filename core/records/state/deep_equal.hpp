#pragma once
// Structural equality of JSON values, as the engine uses it to decide whether a record changed.
//
//   deepEqual({"a":1,"b":2}, {"b":2,"a":1})  == true    (member order does not matter)
//   deepEqual([1,2], {"0":1,"1":2})          == false   (a list is never an object)
//   deepEqual(null, {})                      == false
//   deepEqual(1, 1.0)                        == true    (numbers compare by value)
//
// An absent value (nullptr) is equal only to another absent value. A member can hold no absent
// value in a stored object, so "a key holding an absent value counts as missing" is the plain
// rule that member sets must match; callers that build field edits drop absent keys first.
#include <boost/json/value.hpp>

namespace vemo {

bool deepEqual(const boost::json::value& a, const boost::json::value& b);
// Either side may be absent (nullptr).
bool deepEqual(const boost::json::value* a, const boost::json::value* b);

}  // namespace vemo
