/*
 * Turns one call into a new state and a result, or into the first error met. The call has its
 * aliases resolved and is rewritten into one or more calls, whose bodies all write to the same
 * execution context. The net changes are then read from that context, checked by the guards and
 * applied to the incoming state as one revision. Since the incoming state is never altered, an
 * early return at any point leaves nothing to roll back.
 */
#include "core/records/engine/engine.hpp"

#include "core/records/engine/engine_guards.hpp"
#include "core/records/state/lookups.hpp"

namespace vemo {
namespace {

// An exact record id wins over an alias. A value that resolves to nothing is passed on as it came,
// so the operation itself can report the missing record.
boost::json::value resolvedArg(const VaultState& state, const boost::json::value& v) {
  if (!v.is_string() || state.record(v.get_string())) return v;
  std::string id = resolveId(state, v.get_string());
  return id.empty() ? v : boost::json::value(id);
}

}  // namespace

OrError<std::vector<OpCall>> rewriteCall(const OpRegistry& ops, const VaultState& state, const OpCall& call) {
  OpCall out = call;
  if (auto* args = out.args.if_object()) {
    for (std::string_view key : {"id", "from", "to", "todo", "eventId"}) {
      if (auto* v = args->if_contains(key)) *v = resolvedArg(state, *v);
    }
    if (auto* ids = args->if_contains("ids"); ids && ids->is_array()) {
      for (auto& v : ids->get_array()) v = resolvedArg(state, v);
    }
  }
  // Runs after the aliases are resolved, so the rewrites see real record ids.
  if (auto rewritten = ops.rewrite(state, out)) return std::move(*rewritten);
  return std::vector<OpCall>{std::move(out)};
}

OrError<OpApplied> execOp(const StatePtr& state, const OpCall& call, const OpEnv& env) {
  const OpRegistry& ops = env.ops;
  const OpDef* def = ops.find(call.op);
  if (def == nullptr) return OpError::invalid("Unknown op " + call.op);
  if (!call.args.is_null() && !call.args.is_object()) return OpError::invalid("Op arguments must be an object");

  ExecContext ctx(state, call, env);
  auto calls = rewriteCall(ops, *state, call);
  if (!calls) return calls.error();
  std::optional<OpOutcome> outcome;
  for (const auto& c : *calls) {
    const OpDef* run = ops.find(c.op);
    if (run == nullptr) return OpError::invalid("Unknown op " + c.op);
    static const boost::json::object kNoArgs;
    auto returned = run->exec(ctx, c.args.is_object() ? c.args.get_object() : kNoArgs);
    if (!returned) return returned.error();
    // With several calls, the last one that returned an outcome supplies the toast and navigation.
    if (*returned) outcome = std::move(returned.value());
  }

  // Has to come before the changes are read: it patches records through the context, and a mark
  // set later would miss both the checks and the new state.
  VEMO_TRY(markOutsideNotes(ctx));
  std::vector<PatchEntry> changes = ctx.changes();
  VEMO_TRY(checkChangedRecords(ctx.state(), changes));
  VEMO_TRY(checkWikiText(ctx, changes));

  OpApplied applied;
  OpResult& r = applied.result;
  r.txId = call.opId;
  r.op = call.op;
  r.actor = call.actor;
  r.at = env.now;
  // Taken from the operation the caller named, not from the calls it was rewritten into.
  r.undoable = def->undoable && !changes.empty();
  r.activity = ctx.activity();
  if (outcome) {
    if (outcome->toast) {
      r.toast = outcome->toast;
      r.toast->undo = r.toast->undo && r.undoable;
    }
    r.nav = outcome->nav;
    r.regenerate = outcome->regenerate;
  }
  // Built from the net changes on the incoming state, so records that were touched but end
  // equal keep their original objects (and their stored text).
  applied.state = changes.empty() ? state : applyPatches(state, changes, state->rev() + 1);
  // Moved only now, because the lines above still read the list.
  r.changes = std::move(changes);
  return applied;
}

}  // namespace vemo
