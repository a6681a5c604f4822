#pragma once
// The records of a vault that this calendar keeps but has no views for: tasks (items with a
// task, and old todos) and notes (items with a body, and old notes). The workspace lists them
// read-only, so they are never silently hidden.
//
//   earlierItems(state)  → [{id "todo:1", title "Call Ana", task {done false, day "2026-03-02"}},
//                           {id "item:n", title "Plans", note "# Plans\n…"}]
#include "core/records/state/vault_state.hpp"

#include <optional>
#include <string>
#include <vector>

namespace vemo {

struct EarlierTask {
  bool done = false;
  std::string day;       // empty when unplanned
  std::string deadline;  // empty when none
};

struct EarlierItem {
  std::string id;
  std::string title;  // empty when the record has none
  std::optional<EarlierTask> task;
  std::optional<std::string> note;  // the body text
};

// In the state's record order, each record once.
std::vector<EarlierItem> earlierItems(const VaultState& state);
// How many there are, without reading their bodies (the list is shown only when asked for).
std::size_t earlierItemCount(const VaultState& state);

}  // namespace vemo
