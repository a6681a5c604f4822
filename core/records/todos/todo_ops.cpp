#include "core/records/todos/todo_ops.hpp"

#include "core/json/ordered_json.hpp"
#include "core/records/todos/todo_patch.hpp"
#include "core/records/todos/todo_repeat.hpp"
#include "core/time/todo_labels.hpp"

#include <stdexcept>

namespace vemo {
namespace {

namespace json = boost::json;

// An empty string counts as absent, so an empty "at" falls back to the time of the call.
std::optional<std::string> stringArgOf(const json::object& args, std::string_view key) {
  const std::string_view s = stringMember(args, key);
  if (s.empty()) return std::nullopt;
  return std::string(s);
}

ExecResult toggleTodo(ExecContext& ctx, const json::object& args) {
  const TodoView* found = todoView(ctx.state(), stringMember(args, "id"));
  if (found == nullptr) return OpError::notFound(std::string(kTodoNotFound));
  // The view lives in the state's cache; keep a copy, the working state changes below.
  const TodoView view = *found;
  const std::string text(view.text());
  if (view.done()) {
    VEMO_TRY(setDone(ctx, view, false));
    return OpOutcome{Toast{"Reopened " + shortText(text, 32), true, std::nullopt}, std::nullopt, {}};
  }
  VEMO_TRY(setDone(ctx, view, true, {.at = stringArgOf(args, "at"), .nextId = stringArgOf(args, "nextId")}));
  return OpOutcome{Toast{"Done \u00b7 " + shortText(text, 32), true, std::nullopt}, std::nullopt, {}};
}

}  // namespace

// `view` is read again after the item has been patched, so callers must pass a copy they own, as
// toggleTodo does. A result of nullopt means success.
Status setDone(ExecContext& ctx, const TodoView& view, bool done, const SetDoneOptions& options) {
  RecordPtr item = ctx.get(view.id());
  if (!item) return OpError::notFound(std::string(kTodoNotFound));
  const std::string text(view.text());
  json::object changes;
  if (!done) {
    const bool keep = options.status && *options.status != "done";
    changes["done"] = nullptr;
    changes["status"] = keep ? *options.status : "todo";
  } else {
    changes["done"] = options.at.value_or(ctx.now());
    changes["status"] = "done";
  }
  auto edit = todoPatch(*item, changes);
  if (!edit) return edit.error();
  auto patched = ctx.patch(view.id(), *edit);
  if (!patched) return patched.error();
  if (!done) {
    ctx.log("reopened", std::string(view.id()), "Reopened " + shortText(text, 48));
    return std::nullopt;
  }
  if (options.nextId) {
    auto next = nextOccurrence(ctx.state(), view, *options.nextId, ctx.today());
    if (!next) return next.error();
    if (next.value()) {
      auto made = ctx.create(*next.value());
      if (!made) return made.error();
    }
  }
  // Logged last, so a failure in creating the next occurrence returns before a "done" entry is
  // written.
  ctx.log("done", std::string(view.id()), "Completed " + shortText(text, 48));
  return std::nullopt;
}

void registerTodoOps(OpRegistry& registry) {
  OpDef toggle;
  toggle.name = "todo.toggle";
  toggle.label = "Done";
  toggle.mode = OpMode::offline;
  toggle.undoable = true;
  toggle.bulk = true;
  toggle.roles = {"web", "cli", "agent-intake"};
  // The argument name must match the one toggleTodo reads.
  toggle.ids = {freshId("nextId", "todo:")};
  toggle.exec = toggleTodo;
  // A name registered twice is a programming error, found when the registry is first filled.
  if (auto refused = registry.add(std::move(toggle))) throw std::logic_error(refused->message);
}

}  // namespace vemo
