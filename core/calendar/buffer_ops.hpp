#pragma once
// Preparation and travel buffers: minutes reserved before and after one event, read only by
// the availability preview.
//
//   event.buffer.set {id "item:a", expected "{\"before\":0,\"after\":0}", buffer {before 15, after 30}}
//       → plumeBuffer {before 15, after 30}; toast "Buffers saved for this event only · Undo available"
//
// `expected` is the JSON text of the buffer the sheet read; a buffer changed since is refused.
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerBufferOps(OpRegistry& registry);

}  // namespace vemo
