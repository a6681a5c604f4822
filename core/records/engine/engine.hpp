#pragma once
// The operation engine: the one road by which every change reaches the vault.
//
// `execOp` looks the operation up, rewrites the call, runs the body against an execution
// context, checks the net changes (item invariants, identification numbers, wiki text) and
// returns the new state with the result, or the OpError that stopped it. It is pure: it reads
// the state, the call and the environment, and nothing else.
//
//   auto out = execOp(state, call, env);
//   if (!out) show(out.error().message);          // nothing changed
//   else      state = out->state;                 // the same value when nothing changed
#include "core/records/engine/exec_context.hpp"
#include "core/records/engine/op_call.hpp"
#include "core/records/engine/op_error.hpp"
#include "core/records/state/vault_state.hpp"

#include <vector>

namespace vemo {

struct OpApplied {
  StatePtr state;
  OpResult result;
};

OrError<OpApplied> execOp(const StatePtr& state, const OpCall& call, const OpEnv& env);

// Ids in `id`, `from`, `to`, `todo`, `eventId` and `ids` that name no record but an alias of
// one become that record's id; then the registry's rewrites turn older generic call forms into
// specific calls.
OrError<std::vector<OpCall>> rewriteCall(const OpRegistry& ops, const VaultState& state, const OpCall& call);

}  // namespace vemo
