#pragma once
// The operation catalogue: the record, page and link operations, and the definitions of every
// operation that has no body in this app, added to a registry in one step.
//
//   registerCatalogueOps(registry);   // delete, page.archive, link.set, page.create,
//                                     // people.field.set, and the unavailable ones
#include "core/records/op_def.hpp"

namespace vemo {

void registerCatalogueOps(OpRegistry& registry);

}  // namespace vemo
