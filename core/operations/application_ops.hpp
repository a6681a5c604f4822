#pragma once
// The application's operations: one registry holding every group of operations of every layer
// under this one (the engine's, todos, reminders, the operation catalogue, calendars and
// events), filled once on first use and never changed afterwards.
//
//   execOp(state, call, OpEnv{call.at, call.actor, journal, applicationOps()});
//   applicationOps().find("todo.toggle")->label == "Done"
#include "core/records/engine/op_def.hpp"

namespace vemo {

const OpRegistry& applicationOps();

// Fills a registry with every operation of the application, then those of the modules linked
// straight into the program (below).
void registerAllOps(OpRegistry& registry);

// Operations linked straight into a program rather than through the core library (a benchmark
// module, a tool) add themselves before the registry is first used:
//   static const OpModuleRegistrar benchOps(registerBenchOps);
struct OpModuleRegistrar {
  explicit OpModuleRegistrar(void (*registerOps)(OpRegistry&));
};

}  // namespace vemo
