/*
 * Writes an OpError as a JSON object with a constant `name`, leaving out `field` and `hint` when
 * they are empty.
 */
#include "core/records/engine/op_error.hpp"

#include <boost/json/object.hpp>

namespace vemo {

boost::json::value opErrorToJson(const OpError& error) {
  boost::json::object out;
  out["name"] = "OpError";
  out["code"] = error.code;
  out["message"] = error.message;
  if (!error.field.empty()) out["field"] = error.field;
  if (!error.hint.empty()) out["hint"] = error.hint;
  return out;
}

}  // namespace vemo
