#pragma once
// What every item must hold after an operation, beyond its schema.
//
// The engine checks each changed item with these after every operation, in this order:
//   1. a non-empty `title`                      "An item needs a title" (field `title`)
//   2. one of `body`, `task`, `time`, or a non-empty `reminders` list
//                                               "{id} needs a body, task, time or reminder; …"
//   3. no `task.day` when it has a `time`       "{id} has a time, so its task can't also hold a day"
// A facet is present when its key holds a value (null counts as absent); `reminders` counts only
// when it is a non-empty list.
#include "core/records/engine/op_error.hpp"

#include <boost/json/object.hpp>

#include <string_view>

namespace vemo {

// `body`, `task`, `time`, `links` or `reminders`.
bool itemHasFacet(const boost::json::object& item, std::string_view facet);

Status checkItemInvariants(const boost::json::object& item);

}  // namespace vemo
