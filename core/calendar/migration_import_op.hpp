#pragma once
// `migration.import`: the reviewed rows of a calendar file, created as local events in one
// undoable operation.
//
//   migration.import {expected <vault fingerprint when the file was read>, calendar null,
//                     rows [<review row>, …]}
//       → one event per row; toast "Imported 3 reviewed records"; one undo removes them all
//
// The vault must not have changed since the file was read, and every row must still be a
// valid event with a fresh identity: one refused row leaves the vault unchanged.
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerMigrationImportOp(OpRegistry& registry);

}  // namespace vemo
