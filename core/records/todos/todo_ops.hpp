#pragma once
// Completing and reopening todos, and the `todo.toggle` operation the reminder banner runs.
//
//   setDone(ctx, view, true, {.at = "2026-03-02T10:00:00", .nextId = "todo:01k…"})
//     → the todo is done; when it repeats, its next occurrence is created under nextId;
//       activity "Completed Water plants"
//   todo.toggle {id}  → a done todo is reopened ("Reopened …"), any other completed ("Done · …")
//
// `registerTodoOps` adds the operation to a registry (the application's registry lists it in
// core/operations/application_ops.cpp).
#include "core/records/engine/exec_context.hpp"
#include "core/records/engine/op_def.hpp"
#include "core/records/todos/todo_view.hpp"

#include <optional>
#include <string>

namespace vemo {

struct SetDoneOptions {
  std::optional<std::string> at = std::nullopt;      // completion time; the call's time when absent
  std::optional<std::string> status = std::nullopt;  // reopening: the status to return to
  std::optional<std::string> nextId = std::nullopt;  // the id of a repeating todo's next occurrence
};

Status setDone(ExecContext& ctx, const TodoView& view, bool done, const SetDoneOptions& options = {});

void registerTodoOps(OpRegistry& registry);

}  // namespace vemo
