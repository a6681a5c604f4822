// Reference and todo calls for the page: references in a text, todo views, ranks, patches and
// repeats of a record value. `resolveRef` and `nextOccurrence` take the records they read (and
// bodies as [id, text] pairs).
#include "core/records/todos/rank.hpp"
#include "core/records/refs/refs.hpp"
#include "core/records/refs/refs_index.hpp"
#include "core/records/todos/todo_patch.hpp"
#include "core/records/todos/todo_repeat.hpp"
#include "core/records/todos/todo_view.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

namespace vemo {
namespace {

namespace json = boost::json;
using calls::argsObject;
using calls::objectArg;
using calls::stringArg;

// Each call here works on a record built afresh from its own arguments, so none of them reads or
// changes the vault session the page may have open.
RecordPtr recordArg(const json::object& args) { return makeRecord(objectArg(args, "record")); }

// Builds a throwaway state from the arguments for the two calls that need more than one record.
// `records` is always read; `bodies` may be left out, and the state is then made with an empty
// list of bodies.
StatePtr stateArg(const json::object& args) {
  std::vector<RecordPtr> records;
  for (const auto& r : calls::arrayArg(args, "records")) {
    // One bad entry refuses the whole call, so no state is made from part of the list.
    if (!r.is_object() || !r.get_object().contains("id")) throw calls::BadArguments("records must be objects with ids");
    records.push_back(makeRecord(r.get_object()));
  }
  std::vector<std::pair<std::string, std::string>> bodies;
  if (args.contains("bodies")) {
    for (const auto& b : calls::arrayArg(args, "bodies")) {
      const auto* pair = b.if_array();
      // The order of these tests matters: if_array gives null for anything but an array, and the
      // size is known before an element is indexed. ["a1"] stops at the size test, before element
      // 1 would be read.
      if (pair == nullptr || pair->size() != 2 || !(*pair)[0].is_string() || !(*pair)[1].is_string())
        throw calls::BadArguments("bodies must be [id, text] pairs");
      bodies.emplace_back((*pair)[0].get_string(), (*pair)[1].get_string());
    }
  }
  return makeState(records, bodies);
}

json::value refJson(const TextRef& r) {
  json::object o{{"kind", r.kind}, {"raw", r.raw}, {"key", r.key}, {"target", r.target}};
  // A reference without a label has no `label` key at all, so the page tests for the key and not
  // for null.
  if (r.label) o["label"] = *r.label;
  o["start"] = r.start;
  o["end"] = r.end;
  return o;
}

json::value findRefsCall(const json::value& v) {
  json::array out;
  for (const auto& r : findRefs(stringArg(argsObject(v), "text"))) out.push_back(refJson(r));
  return out;
}

json::value resolveRefCall(const json::value& v) {
  const auto& a = argsObject(v);
  StatePtr s = stateArg(a);
  // `s` keeps the state alive until the id has been turned into JSON. A key that resolves to
  // nothing is an ordinary answer, null.
  auto id = resolveRef(*s, stringArg(a, "key"));
  return id ? json::value(*id) : json::value(nullptr);
}

// A record that holds no task answers null here, while rankOfCall below treats the same record as
// a fault because it has no rank to give.
json::value todoViewCall(const json::value& v) {
  auto view = todoViewOf(*recordArg(argsObject(v)));
  return view ? json::value(view->json()) : json::value(nullptr);
}

json::value rankOfCall(const json::value& v) {
  auto view = todoViewOf(*recordArg(argsObject(v)));
  if (!view) throw calls::BadArguments("record must hold a task");
  return json::value(rankOf(*view));
}

json::value isValidRankCall(const json::value& v) { return isValidRank(stringArg(argsObject(v), "rank")); }

// Answers a description of the edit: the fields to set and the names of those to remove. Nothing
// is applied here, so the caller still has to make the change. A refused change comes back as
// {error}.
json::value todoPatchCall(const json::value& v) {
  const auto& a = argsObject(v);
  auto edit = todoPatch(*recordArg(a), objectArg(a, "changes"));
  if (!edit) return json::object{{"error", opErrorToJson(edit.error())}};
  json::array remove;
  for (const auto& k : edit->remove) remove.emplace_back(k);
  return json::object{{"set", edit->set}, {"remove", std::move(remove)}};
}

json::value nextOccurrenceCall(const json::value& v) {
  const auto& a = argsObject(v);
  StatePtr s = stateArg(a);
  const TodoView* view = todoView(*s, stringArg(a, "id"));
  if (view == nullptr) return json::object{{"error", opErrorToJson(OpError::notFound(std::string(kTodoNotFound)))}};
  // The new record's id and the current day both come from the caller; this function neither makes
  // an id nor reads a clock.
  auto next = nextOccurrence(*s, *view, stringArg(a, "nextId"), stringArg(a, "today"));
  if (!next) return json::object{{"error", opErrorToJson(next.error())}};
  // The third outcome besides an error and a record: the call succeeded but there is no next
  // occurrence, which is null.
  return next.value() ? json::value(*next.value()) : json::value(nullptr);
}

json::value nextRepeatDayCall(const json::value& v) {
  const auto& a = argsObject(v);
  return json::value(nextRepeatDay(stringArg(a, "day"), stringArg(a, "repeat")));
}

}  // namespace

// The quoted names are what the page passes to vemo_call, so renaming one breaks its callers even
// though the C++ still builds.
VEMO_CALL("refs.findRefs", findRefsCall);
VEMO_CALL("refs.resolveRef", resolveRefCall);
VEMO_CALL("refs.todoView", todoViewCall);
VEMO_CALL("refs.rankOf", rankOfCall);
VEMO_CALL("refs.isValidRank", isValidRankCall);
VEMO_CALL("refs.todoPatch", todoPatchCall);
VEMO_CALL("refs.nextOccurrence", nextOccurrenceCall);
VEMO_CALL("refs.nextRepeatDay", nextRepeatDayCall);

}  // namespace vemo
