#pragma once
// Undo and redo as operations: a three-way merge that keeps what the user changed since.
//
// For each change of the journal entry, *from* is the value the entry left, *to* the value to
// return to and *current* the value now. A field is set back only where it still holds *from*;
// a field changed since is kept and counted:
//
//   toggle a todo done, rename it, undo the toggle
//     → the todo is open again and keeps its new name; no count (the toggle never changed it)
//   "Undone: Done · 1 field changed since; kept"   when a field the entry changed was edited
#include "core/records/engine/exec_context.hpp"
#include "core/records/engine/op_call.hpp"

#include <vector>

namespace vemo {

struct UndoPlan {
  std::vector<RecordPtr> restore;      // records to store as they are
  std::vector<std::string> remove;     // records to remove (with their bodies)
  std::vector<std::pair<std::string, BodyPtr>> bodies;  // null removes
  int skipped = 0;
};

// The changes that take `entry` back (`redo` false) or apply it again (`redo` true) on `state`.
// Merged records are stamped with `now` and `actor`.
UndoPlan planUndo(const VaultState& state, const OpResult& entry, bool redo, std::string_view now,
                  std::string_view actor);

}  // namespace vemo
