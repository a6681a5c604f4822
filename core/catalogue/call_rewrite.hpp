#pragma once
// Older and generic call forms, rewritten into the specific operations before they run:
//
//   reminder.fire {todo "todo:1"}                    → reminder.fire {id "todo:1", key "r2"}
//                                                      (its first unhandled reminder)
//   prop.set {id "todo:1", key "day", value "2026-03-02"}   → todo.plan {id, day}
//   prop.set {id "todo:1", key "people", value [...]}       → link.set {id, links {people}}
//   prop.set {id "person:ana", key "email", value "a@b.si"} → people.field.set {id, key "emails",
//                                                             value [the list, primary replaced]}
//   link {from "todo:1", to "person:ana"}                    → link.set {id, links {people [..]}}
//
// Title, location, start and end of a calendar-feed event are refused: the feed owns them.
// Calls of any other form are none of these (nullopt) and run as they are.
#include "core/records/engine/op_call.hpp"
#include "core/records/engine/op_error.hpp"
#include "core/records/state/vault_state.hpp"

#include <optional>
#include <vector>

namespace vemo {

inline constexpr std::string_view kFeedEventReadOnly = "Events are read-only. Edit them in Google Calendar.";

// The calls that replace `call` (whose ids are already resolved), or nullopt to keep it.
std::optional<OrError<std::vector<OpCall>>> rewriteGenericCall(const VaultState& state, const OpCall& call);

}  // namespace vemo
