// `view.bulk` and `view.bulkOnline`: several steps as one undoable change.
//
// Each step is a call ({op, args}) that runs on the shared context, so the steps apply together
// or not at all. Only operations meant for it may run as a step: marked `bulk`, undoable, not
// protected, callable from both the interface and the command line, and none of the composite
// or text-writing operations.
#include "core/records/engine/engine.hpp"
#include "core/records/engine/op_def.hpp"
#include "core/text/utf8.hpp"

#include <boost/json/array.hpp>

#include <array>
#include <stdexcept>

namespace vemo {
namespace {

// These names stay refused even when their definition carries the bulk flag. They are compared
// after a step has been rewritten, so an older call form that turns into one of them is refused as
// well. The count in the type has to follow the list: a larger one would add empty names.
constexpr std::array<std::string_view, 7> kNeverInBulk = {
    "view.bulk", "view.bulkOnline", "agent.apply", "proposal.approve", "body.set", "undo", "redo"};

bool allowedInBulk(const OpDef& def) {
  for (std::string_view name : kNeverInBulk) {
    if (def.name == name) return false;
  }
  return def.bulk && !def.isProtected && def.undoable && def.hasRole("web") && def.hasRole("cli");
}

// The label without control characters, at most 40 code points.
std::string bulkToast(std::string_view label) {
  // `cut` is saved when the 39th kept code point arrives, because only later is it known whether
  // the label is too long. A label of exactly 40 comes back whole; one of 41 comes back as its
  // first 39 plus the ellipsis, again 40.
  std::string clean;
  std::size_t count = 0;
  std::string cut;
  text::Utf8Reader reader(label);
  while (!reader.done()) {
    std::size_t start = reader.offset();
    char32_t c = reader.next();
    // Skipped before counting, so control characters use up none of the 40.
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) continue;
    clean.append(label.substr(start, reader.offset() - start));
    if (++count == 39) cut = clean;
  }
  if (count > 40) return cut + "…";
  return clean;
}

// Returns at the first failing step without cleaning up: the earlier steps wrote only to the
// context, and `execOp` builds no new state after an error. The steps' own outcomes are dropped,
// so the user sees one toast for the whole change.
ExecResult runBulk(ExecContext& ctx, const boost::json::object& args, bool online) {
  const auto* steps = args.if_contains("steps");
  if (steps == nullptr || !steps->is_array() || steps->get_array().empty()) {
    return OpError::invalid("Nothing selected");
  }
  if (steps->get_array().size() > 1000) return OpError::invalid("Select at most 1.000");
  bool anyOnline = false;
  for (const auto& step : steps->get_array()) {
    const auto* o = step.if_object();
    const auto* opName = o ? o->if_contains("op") : nullptr;
    std::string op = opName && opName->is_string() ? std::string(opName->get_string()) : std::string();
    const OpDef* def = ctx.ops().find(op);
    if (def == nullptr) return OpError::invalid("Unknown op " + op);
    const auto* stepArgs = o->if_contains("args");
    const boost::json::object* argObject = stepArgs ? stepArgs->if_object() : nullptr;
    // Checked on the step as the caller wrote it, before rewriting, so a `test.create` without an
    // id stops here and its body never runs.
    for (const FreshId& needed : def->ids) {
      if (argObject == nullptr || !argObject->contains(needed.arg)) {
        return OpError::invalid(op + " needs " + needed.arg);
      }
    }
    // Every step carries the outer call's id, time and actor, which keeps the whole group under
    // one transaction.
    OpCall call{ctx.call().opId, op, stepArgs ? *stepArgs : boost::json::value(nullptr), ctx.call().at,
                ctx.call().actor};
    auto calls = rewriteCall(ctx.ops(), ctx.state(), call);
    if (!calls) return calls.error();
    for (const auto& c : *calls) {
      const OpDef* run = ctx.ops().find(c.op);
      if (run == nullptr) return OpError::invalid("Unknown op " + c.op);
      // The rewritten operation is tested, not the one named in the step, since that is what will
      // run.
      if (!allowedInBulk(*run)) return OpError::forbidden(run->label + " can't run on several at once");
      if (run->mode == OpMode::online) {
        if (!online) return OpError::invalid("Use view.bulkOnline");
        anyOnline = true;
      }
      static const boost::json::object kNoArgs;
      auto done = run->exec(ctx, c.args.is_object() ? c.args.get_object() : kNoArgs);
      if (!done) return done.error();
    }
  }
  // Known only after the last step. By then the steps have run, and this error discards them.
  if (online && !anyOnline) return OpError::invalid("Use view.bulk");
  const auto* label = args.if_contains("label");
  std::string_view text = label && label->is_string() ? std::string_view(label->get_string()) : "";
  OpOutcome outcome;
  // The undo flag is a wish here; `execOp` clears it when the steps cancel out and leave no net
  // change.
  outcome.toast = Toast{bulkToast(text), true, std::nullopt};
  return std::optional<OpOutcome>(std::move(outcome));
}

}  // namespace

void registerUndoOps(OpRegistry& registry);

void registerEngineOps(OpRegistry& registry) {
  registerUndoOps(registry);
  for (bool online : {false, true}) {
    OpDef def;
    def.name = online ? "view.bulkOnline" : "view.bulk";
    def.label = "Change several";
    def.mode = online ? OpMode::online : OpMode::offline;
    def.undoable = true;
    def.roles = {"web", "cli"};
    // `online` is captured by value because the loop variable is gone when the operation runs.
    def.exec = [online](ExecContext& ctx, const boost::json::object& args) { return runBulk(ctx, args, online); };
    if (auto e = registry.add(std::move(def))) throw std::logic_error(e->message);
  }
}

}  // namespace vemo
