/*
 * Fills the caller's registry by handing it to each operation family's own register function, then
 * adds the rewrite for generic calls.
 */
#include "core/catalogue/catalogue_ops.hpp"

#include "core/catalogue/archive_op.hpp"
#include "core/catalogue/call_rewrite.hpp"
#include "core/catalogue/delete_op.hpp"
#include "core/catalogue/link_set_op.hpp"
#include "core/catalogue/page_create_op.hpp"
#include "core/catalogue/people_field_op.hpp"
#include "core/catalogue/unavailable_ops.hpp"

namespace vemo {

void registerCatalogueOps(OpRegistry& registry) {
  registerDeleteOp(registry);
  registerArchiveOp(registry);
  registerLinkSetOp(registry);
  registerPageCreateOp(registry);
  registerPeopleFieldOp(registry);
  registerUnavailableOps(registry);
  registry.addRewrite(rewriteGenericCall);
}

}  // namespace vemo
