#pragma once
// The operation catalogue: the record, page and link operations, the definitions of every
// operation that has no body in this app, and the rewriting of older and generic call forms
// (call_rewrite.hpp), added to a registry in one step.
//
//   registerCatalogueOps(registry);   // delete, page.archive, link.set, page.create,
//                                     // people.field.set, and the unavailable ones
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerCatalogueOps(OpRegistry& registry);

}  // namespace vemo
