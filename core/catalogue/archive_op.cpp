/*
 * Defines the operation that stamps a page with the time it was archived. The handler finds the
 * record, refuses what may not be archived, patches the field, then writes a log line and returns
 * a toast. Registration ties the handler to its operation name.
 */
#include "core/catalogue/archive_op.hpp"

#include "core/records/engine/op_terms.hpp"
#include "core/catalogue/type_registry.hpp"
#include "core/records/engine/exec_context.hpp"
#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"

namespace vemo {
namespace {

ExecResult archivePage(ExecContext& ctx, const boost::json::object& args) {
  auto found = ctx.must(stringMember(args, "id"));
  if (!found) return found.error();
  const Record& record = **found;
  if (!isPageLike(record)) return OpError::invalid("Only pages can be archived");
  if (isOwnPage(record)) return OpError::forbidden("This is you. It can't be archived.");
  // An earlier stamp stands: the empty outcome returns before the patch, the log line and the
  // toast. A field holding null counts as not archived.
  if (const auto* archived = record.field("archived"); archived && !archived->is_null()) {
    return std::optional<OpOutcome>();
  }
  const std::string title = displayTitle(record);
  const std::string id(record.id());
  auto patched = ctx.patch(id, FieldEdit().put("archived", boost::json::string(ctx.now())));
  if (!patched) return patched.error();
  ctx.log("archived", id, "Archived " + title);
  return OpOutcome{Toast{"Archived " + title, true, std::nullopt}, std::nullopt, {}};
}

}  // namespace

void registerArchiveOp(OpRegistry& registry) {
  defineOp(registry, {.name = "page.archive", .label = "Archive", .roles = "w c"}, archivePage);
}

}  // namespace vemo
