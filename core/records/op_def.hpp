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
// `opRegistry()` is the application's registry, filled once on first use by
// `registerAllOps` (op_modules.cpp), where each group of operations adds its definitions.
#include "core/records/op_call.hpp"
#include "core/records/op_error.hpp"

#include <boost/json/object.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

class ExecContext;

enum class OpMode { offline, online };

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
  std::vector<std::string> ids;  // arguments that carry fresh record ids
  OpExec exec;

  bool hasRole(std::string_view role) const;
};

class OpRegistry {
 public:
  // Refuses a taken name with "op {name} defined twice".
  Status add(OpDef def);
  const OpDef* find(std::string_view name) const;
  std::vector<const OpDef*> all() const;

 private:
  std::map<std::string, OpDef, std::less<>> defs_;
};

// The application's registry; `opDef` looks a name up in it.
const OpRegistry& opRegistry();
const OpDef* opDef(std::string_view name);

// Fills a registry with every operation of the application (op_modules.cpp), then those of
// the modules linked straight into the program (below).
void registerAllOps(OpRegistry& registry);

// Operations linked straight into a program rather than through the core library (a benchmark
// module, a tool) add themselves before the registry is first used:
//   static const OpModuleRegistrar benchOps(registerBenchOps);
struct OpModuleRegistrar {
  explicit OpModuleRegistrar(void (*registerOps)(OpRegistry&));
};

// The engine's own operations: `undo`, `redo`, `view.bulk`, `view.bulkOnline`.
void registerEngineOps(OpRegistry& registry);

}  // namespace vemo
