#pragma once
// The schema check every stored record passes.
//
// A record is checked against its type's schema: required fields, options, lengths, formats,
// list bounds, ranges, flexible dates, one primary contact entry and the done rule. Keys that no
// schema names pass and stay on the record. The answer is nullopt for a valid record, else its
// first three issues:
//
//   validateRecord(item with task {status "done", done null})
//       == "task.status: status done must match done"
//   validateRecord({"type": "gizmo", …}) == "unknown type gizmo"
#include <boost/json/object.hpp>

#include <optional>
#include <string>

namespace vemo {

std::optional<std::string> validateRecord(const boost::json::object& record);

}  // namespace vemo
