// The operations of the application, registered once when the registry is first used. Each
// group of operations adds one line here; the registry never changes afterwards.
#include "core/records/op_def.hpp"

#include <stdexcept>

namespace vemo {

void registerAllOps(OpRegistry& registry) {
  registerEngineOps(registry);
}

}  // namespace vemo
