/*
 * Brings the three number kinds of Boost.JSON to one integer type, giving nothing for a fraction.
 */
#include "core/calendar/json_read.hpp"

#include <cmath>

namespace vemo::calendar_json {

std::optional<long long> wholeNumber(const boost::json::value* v) {
  if (v == nullptr) return std::nullopt;
  if (v->is_int64()) return v->get_int64();
  if (v->is_uint64()) {
    if (v->get_uint64() > (1ull << 53)) return std::nullopt;
    return static_cast<long long>(v->get_uint64());
  }
  if (v->is_double()) {
    const double d = v->get_double();
    // The range test must come before the cast, which is undefined for a double that does not fit.
    if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9007199254740992.0) return std::nullopt;
    return static_cast<long long>(d);
  }
  return std::nullopt;
}

}  // namespace vemo::calendar_json
