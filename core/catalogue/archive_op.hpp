#pragma once
// `page.archive`: sets `archived` on a page, or on an item with a note body.
//
//   page.archive {id "note:ideas"}   → archived = now; toast "Archived Ideas" (undo)
//   again                            → nothing changes, no toast
//
// The owner's own person page is never archived.
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerArchiveOp(OpRegistry& registry);

}  // namespace vemo
