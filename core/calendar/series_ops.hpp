#pragma once
// Repeating series: one event record per occurrence, linked by its membership text.
//
//   event.series.create {id "item:s", fields {…10:00–11:00…}, rule {frequency "weekly", interval 1, count 12}}
//       → item:s, item:s-r1 … item:s-r11; toast "Created 12 repeating events"
//   event.series.edit {id "item:s-r3", fields {start "…T11:00"}, scope "future"}
//       → occurrences 3, 4, … move by 60 minutes, each keeping its length
//   event.series.cancel {id "item:s-r3", scope "one"}   → cancelled, reminders dropped, record kept
//
// Creation is all-or-nothing, even for 366 occurrences. An edit with scope `one` marks the
// occurrence as an exception; later edits of the whole series keep the mark.
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerSeriesOps(OpRegistry& registry);

}  // namespace vemo
