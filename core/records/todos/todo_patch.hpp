#pragma once
// Writing a todo change: a change said in todo-view terms becomes the item fields to write.
//
// The view is flat (`day`, `time`, `reminder`, `context`, …) while the item keeps them in its
// facets, so every todo operation states its change on the view and lets `todoPatch` put each
// value where it lives. A key present in `changes` counts as touched; null clears it:
//
//   todoPatch(item, {"text":"Pay rent","day":"2026-03-02","time":"09:30","duration":45})
//     → set title "Pay rent", task {status, done, day absent …},
//       time {start "2026-03-02T09:30:00", end "2026-03-02T10:15:00", allDay false, …}
//   todoPatch(item, {"reminder":null})   → the first reminder entry is dropped
//
// Schedule changes (day, time, duration) of an item whose time comes from a calendar feed are
// refused: such events are changed at their source.
#include "core/records/engine/exec_context.hpp"
#include "core/records/engine/op_error.hpp"
#include "core/records/state/record.hpp"
#include "core/time/event_source.hpp"

#include <boost/json/object.hpp>

#include <string_view>

namespace vemo {


// The fields to set and remove on the item.
OrError<FieldEdit> todoPatch(const Record& item, const boost::json::object& changes);

}  // namespace vemo
