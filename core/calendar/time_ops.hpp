#pragma once
// Giving an item a time, moving it, and taking the time away again.
//
//   time.set   {id "todo:a", start "2026-02-03T10:00", end "2026-02-03T11:00"}
//       → the todo leaves its day and lasts 60 minutes; toast "Added a time to Call · Tue 3. 2. 10:00"
//   time.clear {id "item:n"}   → an event with a note keeps the note: "Removed the time · still in Notes"
//
// Clearing refuses an event that is nothing but its time ("The time is all this item has.
// Delete it instead."); reminders counted from the time go with it.
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerTimeOps(OpRegistry& registry);

}  // namespace vemo
