// Catalogue queries over the open vault session's current state: what deleting a record would
// touch, its route and display title (and a removed record's route and fallback place), todo
// views, backlinks, the reminders due now and the tasks and notes kept without a view. Each
// answer comes from the state's own caches, so asking again on an unchanged vault is a lookup.
//
//   catalogue.impactOf {id "project:garden"}   → {invoices [], …, todos ["todo:1"], notes 3, total 1}
//   catalogue.dueReminders {now "2026-03-04T14:00:00"} → [{id, key, moment}]
#include "core/catalogue/earlier_items.hpp"
#include "core/catalogue/impact_of.hpp"
#include "core/catalogue/type_registry.hpp"
#include "core/records/refs/backlinks.hpp"
#include "core/records/state/lookups.hpp"
#include "core/records/todos/todo_view.hpp"
#include "core/reminders/due_reminders.hpp"
#include "core/wasm/call_table.hpp"
#include "core/wasm/open_session.hpp"

#include <boost/json.hpp>

namespace vemo {
namespace {

namespace json = boost::json;
using calls::argsObject;
using calls::stringArg;

const VaultState& sessionState() { return *openVaultSession().state(); }

json::value impactOfCall(const json::value& v) {
  return impactToJson(impactOf(sessionState(), stringArg(argsObject(v), "id")));
}

// {route, title, deleteBlocker}: what the delete confirmation and the breadcrumbs show.
json::value recordFactsCall(const json::value& v) {
  const VaultState& state = sessionState();
  const std::string_view id = stringArg(argsObject(v), "id");
  RecordPtr r = getRecord(state, id);
  json::object out{{"route", routeOf(state, id)}, {"title", displayTitle(state, id)}};
  auto blocker = r ? deleteBlocker(*r) : std::nullopt;
  out["deleteBlocker"] = blocker ? json::value(*blocker) : json::value(nullptr);
  return out;
}

// {record} → {route}. The record itself is passed, so a removed one has its route too.
json::value routeOfCall(const json::value& v) {
  const Record record(calls::objectArg(argsObject(v), "record"));
  return json::object{{"route", routeOf(record)}};
}

// {record} → {route}: where to stand once the removed record's page is gone; the records it
// names are read from the open session's state.
json::value fallbackPlaceCall(const json::value& v) {
  const Record record(calls::objectArg(argsObject(v), "record"));
  return json::object{{"route", fallbackPlace(sessionState(), record)}};
}

json::value todoViewsCall(const json::value&) {
  json::array out;
  for (const auto& view : todoViews(sessionState()).list) out.push_back(view.json());
  return out;
}

json::value todoViewCall(const json::value& v) {
  const TodoView* view = todoView(sessionState(), stringArg(argsObject(v), "id"));
  return view ? json::value(view->json()) : json::value(nullptr);
}

json::value backlinksCall(const json::value& v) {
  const auto& a = argsObject(v);
  std::optional<std::string_view> folder;
  if (const auto* f = a.if_contains("folder"); f && f->is_string()) folder = f->get_string();
  return toJson(backlinksOf(sessionState(), stringArg(a, "id"), folder));
}

// {} → the number of tasks and notes kept without a view
json::value earlierCountCall(const json::value&) { return earlierItemCount(sessionState()); }

// {} → [{id, title, task?: {done, day?, deadline?}, note?: text}]
json::value earlierItemsCall(const json::value&) {
  json::array out;
  for (const EarlierItem& item : earlierItems(sessionState())) {
    json::object row{{"id", item.id}, {"title", item.title}};
    if (item.task) {
      json::object task{{"done", item.task->done}};
      if (!item.task->day.empty()) task["day"] = item.task->day;
      if (!item.task->deadline.empty()) task["deadline"] = item.task->deadline;
      row["task"] = std::move(task);
    }
    if (item.note) row["note"] = *item.note;
    out.push_back(std::move(row));
  }
  return out;
}

json::value dueRemindersCall(const json::value& v) {
  json::array out;
  for (const auto& d : dueReminders(sessionState(), stringArg(argsObject(v), "now"))) {
    out.push_back(json::object{{"id", d.record->id()}, {"key", d.key}, {"moment", d.moment}});
  }
  return out;
}

// Every firing the vault holds, as {id, key, fired}: what the reminder scheduler compares after
// each change, without reading the records themselves.
json::value reminderFiringsCall(const json::value&) {
  json::array out;
  for (const auto& r : reminderOwners(sessionState())) {
    for (const auto& entry : remindersOf(*r)) {
      if (!entry.fired) continue;
      out.push_back(json::object{{"id", r->id()}, {"key", entry.key}, {"fired", *entry.fired}});
    }
  }
  return out;
}

}  // namespace

VEMO_CALL("catalogue.impactOf", impactOfCall);
VEMO_CALL("catalogue.recordFacts", recordFactsCall);
VEMO_CALL("catalogue.routeOf", routeOfCall);
VEMO_CALL("catalogue.fallbackPlace", fallbackPlaceCall);
VEMO_CALL("catalogue.todoViews", todoViewsCall);
VEMO_CALL("catalogue.todoView", todoViewCall);
VEMO_CALL("catalogue.backlinksOf", backlinksCall);
VEMO_CALL("catalogue.dueReminders", dueRemindersCall);
VEMO_CALL("catalogue.reminderFirings", reminderFiringsCall);
VEMO_CALL("catalogue.earlierCount", earlierCountCall);
VEMO_CALL("catalogue.earlierItems", earlierItemsCall);

}  // namespace vemo
