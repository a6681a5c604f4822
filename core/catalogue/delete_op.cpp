#include "core/catalogue/delete_op.hpp"

#include "core/catalogue/impact_of.hpp"
#include "core/records/engine/op_terms.hpp"
#include "core/catalogue/type_registry.hpp"
#include "core/records/engine/exec_context.hpp"
#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"

namespace vemo {
namespace {

namespace json = boost::json;

std::optional<std::string> navAfterDelete(const Record& r) {
  const std::string_view type = r.type();
  if (type == "person" || type == "org") return "#/people";
  if (type == "item" && hasFacet(r, "body")) return "#/notes";
  if (type == "topic" || type == "project") return "#/wiki";
  if (type == "invoice") return "#/invoices";
  if (type == "place") return "#/money";
  return std::nullopt;
}

// Moves a child of the bound folder to `parent`: notes by their folder field, folders by
// their `parent`.
Status moveChild(ExecContext& ctx, const Record& child, const json::value& parent) {
  if (child.type() == "folder") {
    auto moved = ctx.patch(child.id(), FieldEdit().put("parent", parent));
    return moved ? Status() : moved.error();
  }
  if (child.type() == "item" && hasFacet(child, "body")) {
    json::object body = child.field("body")->as_object();
    setKeepOrder(body, "folder", parent);
    auto moved = ctx.patch(child.id(), FieldEdit().put("body", std::move(body)));
    return moved ? Status() : moved.error();
  }
  if (child.field("folder") != nullptr) {
    auto moved = ctx.patch(child.id(), FieldEdit().put("folder", parent));
    return moved ? Status() : moved.error();
  }
  return std::nullopt;
}

// Notes moving out need a folder to land in: a bound folder at the top level keeps its notes
// and only loses its `bind`, as when nothing is moved.
Status releaseBoundFolder(ExecContext& ctx, const Record& folder, bool moveNotes) {
  const json::value* parent = folder.field("parent");
  const bool hasParent = parent && parent->is_string() && !parent->get_string().empty();
  if (!moveNotes || !hasParent) {
    auto unbound = ctx.patch(folder.id(), FieldEdit().drop("bind"));
    return unbound ? Status() : unbound.error();
  }
  // A copy: the children index belongs to the state that the moves below replace.
  const RecordList children = childrenOf(ctx.state(), folder.id());
  for (const auto& child : children) VEMO_TRY(moveChild(ctx, *child, *parent));
  return ctx.remove(folder.id());
}

ExecResult deleteRecord(ExecContext& ctx, const json::object& args) {
  auto found = ctx.must(stringMember(args, "id"));
  if (!found) return found.error();
  const RecordPtr record = *found;
  if (record->type() == "folder") return OpError::invalid("Use folder.delete for folders");
  if (auto blocker = deleteBlocker(*record)) return OpError::forbidden(*blocker);
  const std::string title = displayTitle(*record);
  const std::string id(record->id());

  if (RecordPtr folder = boundFolderOf(ctx.state(), id)) {
    VEMO_TRY(releaseBoundFolder(ctx, *folder, stringMember(args, "notes") == "move"));
  }
  VEMO_TRY(ctx.remove(id));
  ctx.log("deleted", id, "Deleted " + title);
  return OpOutcome{Toast{"Deleted " + title, true, std::nullopt}, navAfterDelete(*record), {}};
}

}  // namespace

void registerDeleteOp(OpRegistry& registry) {
  defineOp(registry, {.name = "delete", .label = "Delete", .mode = OpMode::online, .roles = "w c", .bulk = true},
           deleteRecord);
}

}  // namespace vemo
