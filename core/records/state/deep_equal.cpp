/*
 * Compares two JSON trees recursively, stopping at the first difference. The reference overload
 * does the work: numbers go to numbersEqual, arrays and objects are walked member by member, and
 * other kinds use Boost.JSON's own ==. The pointer overload settles absent values first and then
 * calls the reference one.
 */
#include "core/records/state/deep_equal.hpp"

namespace vemo {
namespace {

bool numbersEqual(const boost::json::value& a, const boost::json::value& b) {
  using boost::json::kind;
  if (a.kind() == b.kind()) return a == b;
  if (a.is_double() || b.is_double()) return a.to_number<double>() == b.to_number<double>();
  // One int64 and one uint64: equal only when the signed one is not negative.
  const auto& s = a.is_int64() ? a : b;
  const auto& u = a.is_int64() ? b : a;
  // The sign test must come before the cast: -1 cast to uint64 is 18446744073709551615 and would
  // equal that number.
  return s.get_int64() >= 0 && static_cast<std::uint64_t>(s.get_int64()) == u.get_uint64();
}

}  // namespace

bool deepEqual(const boost::json::value& a, const boost::json::value& b) {
  // Numbers go first because 1 and 1.0 have different kinds, which the next test would reject.
  if (a.is_number() && b.is_number()) return numbersEqual(a, b);
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case boost::json::kind::array: {
      const auto& x = a.get_array();
      const auto& y = b.get_array();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i) {
        if (!deepEqual(x[i], y[i])) return false;
      }
      return true;
    }
    case boost::json::kind::object: {
      const auto& x = a.get_object();
      const auto& y = b.get_object();
      if (x.size() != y.size()) return false;
      for (const auto& m : x) {
        // Keys are unique within an object, so equal sizes plus every key of x found in y means
        // the key sets match; no second pass over y is needed.
        const auto* other = y.if_contains(m.key());
        if (other == nullptr || !deepEqual(m.value(), *other)) return false;
      }
      return true;
    }
    default:
      return a == b;
  }
}

bool deepEqual(const boost::json::value* a, const boost::json::value* b) {
  // With at least one side null, comparing the pointers is true only when both are.
  if (a == nullptr || b == nullptr) return a == b;
  return deepEqual(*a, *b);
}

}  // namespace vemo
