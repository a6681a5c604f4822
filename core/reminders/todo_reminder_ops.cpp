#include "core/reminders/todo_reminder_ops.hpp"

#include "core/records/engine/op_terms.hpp"
#include "core/records/engine/exec_context.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/todos/todo_patch.hpp"
#include "core/records/todos/todo_view.hpp"
#include "core/reminders/reminder_entry.hpp"
#include "core/reminders/reminder_ops.hpp"
#include "core/time/labels.hpp"

#include <cmath>

namespace vemo {
namespace {

namespace json = boost::json;

// The todo's view, copied: the working state changes under the cached one.
OrError<TodoView> todoOf(const ExecContext& ctx, const json::object& args) {
  const TodoView* view = todoView(ctx.state(), stringMember(args, "id"));
  if (view == nullptr) return OpError::notFound(std::string(kTodoNotFound));
  return *view;
}

OrError<RecordPtr> patchTodo(ExecContext& ctx, const TodoView& view, const json::object& changes) {
  RecordPtr item = ctx.get(view.id());
  auto edit = todoPatch(*item, changes);
  if (!edit) return edit.error();
  return ctx.patch(view.id(), *edit);
}

// Needs a full moment, at least through the minutes: `substr(11, 5)` throws on text shorter than
// 11 characters.
std::string whenText(std::string_view moment, std::string_view today) {
  return relativeDay(moment.substr(0, 10), today) + " " + std::string(moment.substr(11, 5));
}

// {at} or {offset}: exactly one, an `at` of the moment form, an offset a finite number.
std::optional<json::object> reminderArg(const json::object& args) {
  const auto* given = args.if_contains("reminder");
  const json::object* r = given ? given->if_object() : nullptr;
  if (r == nullptr) return std::nullopt;
  const auto* at = r->if_contains("at");
  const auto* offset = r->if_contains("offset");
  // A JSON null counts as absent, so {"at": null, "offset": -15} is a valid offset.
  const bool hasAt = at && !at->is_null(), hasOffset = offset && !offset->is_null();
  // Equal flags mean both or neither was given.
  if (hasAt == hasOffset) return std::nullopt;
  if (hasAt) {
    if (!at->is_string() || !isReminderMoment(at->get_string())) return std::nullopt;
    return json::object{{"at", completeMoment(at->get_string())}};
  }
  // Text such as "5" is refused, not converted. The number is stored in the form it was given.
  if (!offset->is_number() || !std::isfinite(offset->to_number<double>())) return std::nullopt;
  return json::object{{"offset", *offset}};
}

ExecResult remindTodo(ExecContext& ctx, const json::object& args) {
  auto view = todoOf(ctx, args);
  if (!view) return view.error();
  auto reminder = reminderArg(args);
  if (!reminder) return OpError::invalid("Bad reminder", "reminder");
  // The old firing and snooze marks go in the same patch as the new reminder; left in place, they
  // would still describe the previous one.
  auto patched = patchTodo(ctx, *view, {{"reminder", std::move(*reminder)}, {"fired", nullptr}, {"snoozed", nullptr}});
  if (!patched) return patched.error();
  std::string text = "Added a reminder";
  if (auto after = todoViewOf(**patched)) {
    if (auto moment = todoReminderMoment(*after)) text += " \u00b7 " + whenText(*moment, ctx.today());
  }
  ctx.log("reminder", std::string(view->id()), text);
  return OpOutcome{Toast{text, true, std::nullopt}, std::nullopt, {}};
}

ExecResult snoozeTodo(ExecContext& ctx, const json::object& args) {
  const std::string_view until = stringMember(args, "until");
  // Tries the form with seconds (19 characters), then the one without (16). Anything after that is
  // cut off, so "2026-03-05T09:00:00.000" is accepted, while "later" fails both tries.
  std::string_view moment = until.substr(0, 19);
  if (!isReminderMoment(moment)) moment = until.substr(0, 16);
  if (!isReminderMoment(moment)) return OpError::invalid("Pick when", "until");
  auto view = todoOf(ctx, args);
  if (!view) return view.error();
  const std::string at = completeMoment(moment);
  json::object changes{{"snoozed", at}};
  if (!view->json().contains("reminder")) changes["reminder"] = json::object{{"at", at}};
  auto patched = patchTodo(ctx, *view, changes);
  if (!patched) return patched.error();
  const std::string text = "Snoozed until " + whenText(at, ctx.today());
  ctx.log("snoozed", std::string(view->id()), text);
  return OpOutcome{Toast{text, true, std::nullopt}, std::nullopt, {}};
}

ExecResult acceptTodoReminder(ExecContext& ctx, const json::object& args) {
  auto view = todoOf(ctx, args);
  if (!view) return view.error();
  const auto* accept = view->json().if_contains("accept");
  // Only an explicit false means waiting. A missing or true mark returns success with no outcome,
  // so accepting twice does no harm.
  if (accept == nullptr || !accept->is_bool() || accept->get_bool()) return std::optional<OpOutcome>();
  // Removes the mark instead of setting it to true.
  auto patched = patchTodo(ctx, *view, {{"accept", nullptr}});
  if (!patched) return patched.error();
  ctx.log("accepted", std::string(view->id()), "Accepted the reminder");
  // No toast is returned; the activity line is the visible trace of the acceptance.
  return std::optional<OpOutcome>();
}

}  // namespace

void registerTodoReminderOps(OpRegistry& registry) {
  defineOp(registry, {.name = "todo.remind", .label = "Remind", .roles = "w c a"}, remindTodo);
  defineOp(registry, {.name = "todo.snooze", .label = "Snooze", .roles = "w c"}, snoozeTodo);
  defineOp(registry, {.name = "todo.accept", .label = "Accept", .roles = "w c"}, acceptTodoReminder);
}

}  // namespace vemo
