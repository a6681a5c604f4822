#pragma once
// Operation definitions and the registry the engine looks them up in.
//
// Every change to the vault is a named operation. A definition names it, labels it for
// refusals and menus, says who may call it and whether it can be undone, and carries the body
// that runs against an execution context:
//
//   registry.add({.name = "todo.toggle", .label = "Toggle", .undoable = true, .bulk = true,
//                 .roles = {"web", "cli"}, .exec = toggleTodo});
//
// Adding a second definition under a taken name is refused ("op todo.toggle defined twice").
// A registry also holds the call rewrites that turn older or generic call forms into its
// operations before they run. The application's registry is filled by the operations layer
// (core/operations/application_ops.hpp); the engine runs against whichever registry it is given.
#include "core/records/engine/op_call.hpp"
#include "core/records/engine/op_error.hpp"

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

class ExecContext;
class VaultState;

enum class OpMode { offline, online };

// An argument that carries a fresh record id. When a caller leaves it out, the dispatcher fills
// it in with `prefix` (read from the call's arguments) followed by a new id token; a prefix of
// nullopt leaves the argument out (the call needs no id there).
//
//   freshId("nextId", "todo:")   → "todo:01k…"
//   {"id", [](const auto& args) { return typeOf(args) + ":"; }}
struct FreshId {
  using Prefix = std::function<std::optional<std::string>(const boost::json::object& args)>;
  std::string arg;
  Prefix prefix;
};

// An argument whose fresh id always takes `prefix` ("" for a bare token).
FreshId freshId(std::string arg, std::string prefix);

// A body's return: an outcome, no outcome (nullopt), or the failure that aborts the call.
using ExecResult = OrError<std::optional<OpOutcome>>;
using OpExec = std::function<ExecResult(ExecContext& ctx, const boost::json::object& args)>;

struct OpDef {
  std::string name;
  std::string label;
  OpMode mode = OpMode::offline;
  bool undoable = false;
  bool bulk = false;
  bool isProtected = false;  // `protected`: the dispatcher asks for re-authentication first
  std::vector<std::string> roles;
  std::vector<FreshId> ids;  // arguments that carry fresh record ids
  OpExec exec;

  bool hasRole(std::string_view role) const;
  // The names of the fresh-id arguments, in order.
  std::vector<std::string> idArgs() const;
};

// Rewrites a call (whose ids are already resolved) into the calls that replace it, or answers
// nullopt to keep it as it is.
using CallRewrite =
    std::function<std::optional<OrError<std::vector<OpCall>>>(const VaultState& state, const OpCall& call)>;

class OpRegistry {
 public:
  // Refuses a taken name with "op {name} defined twice".
  Status add(OpDef def);
  const OpDef* find(std::string_view name) const;
  std::vector<const OpDef*> all() const;

  // Rewrites are tried in the order added; the first that answers decides.
  void addRewrite(CallRewrite rewrite);
  std::optional<OrError<std::vector<OpCall>>> rewrite(const VaultState& state, const OpCall& call) const;

 private:
  std::map<std::string, OpDef, std::less<>> defs_;
  std::vector<CallRewrite> rewrites_;
};

// The call's arguments with a fresh id in every fresh-id argument of `def` the caller left
// out: the argument's prefix followed by `makeId(millis, …)` of the next ten of `random` (ten
// bytes per fresh-id argument, in order, whether used or not). Fewer bytes than that is a
// programming error of the caller (std::invalid_argument).
boost::json::object withFreshIds(const OpDef& def, boost::json::object args, double millis,
                                 std::span<const std::uint8_t> random);
inline constexpr std::size_t kFreshIdRandomBytes = 10;

// The engine's own operations: `undo`, `redo`, `view.bulk`, `view.bulkOnline`.
void registerEngineOps(OpRegistry& registry);

}  // namespace vemo
