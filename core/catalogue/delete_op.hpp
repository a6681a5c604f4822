#pragma once
// `delete`: removes a record and its body, with the bound notes folder of a place or project.
//
//   delete {id "event:1"}                  → toast "Deleted Lunch" (undo), no route
//   delete {id "person:ana"}               → nav "#/people"
//   delete {id "project:garden", notes "move"}
//       → the notes of its bound folder move to the folder's parent, its child folders too, and
//         the bound folder goes; without `notes` the folder stays and only loses its `bind`
//
// Folders have their own operation; records with a delete blocker (a calendar-feed event, the
// owner's page, the settings) are refused with the blocker's reason.
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerDeleteOp(OpRegistry& registry);

}  // namespace vemo
