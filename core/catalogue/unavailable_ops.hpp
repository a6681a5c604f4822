#pragma once
// The operations that are known by name and definition but have no body in this app: the
// workspace's generic record, page, folder, proposal, agent and calendar-feed operations, and
// the todo operations that only other screens would send.
//
//   applicationOps().find("todo.plan")->bulk == true              // the definition is complete
//   execOp(state, {op "todo.plan", …})            // → invalid "Plan is unavailable in this local app"
//
// Calls rewritten into one of them (a generic `prop.set` of a todo's day) are refused the same way.
#include "core/records/engine/op_def.hpp"

#include <string>

namespace vemo {

void registerUnavailableOps(OpRegistry& registry);

// The refusal of an operation without a body here.
std::string unavailableMessage(std::string_view label);

}  // namespace vemo
