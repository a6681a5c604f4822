/*
 * Runs operations in memory against one current state. A call goes from `run` to execOp together
 * with an environment that can look up earlier results; a success replaces the state and is filed
 * under its transaction id, where a later `undo` finds it. An error leaves both the state and the
 * journal as they were.
 */
#pragma once
// A backend for the catalogue's tests: the application's registry, a new vault's baseline
// records (folders, the owner's page, settings) plus the test's own, and a journal for undo.
//
//   AppBackend b({R"({"id":"event:1","type":"item",…})"});
//   auto r = b.run("delete", R"({"id":"event:1"})");
#include "core/records/document/baseline.hpp"
#include "core/records/engine/engine.hpp"
#include "core/operations/application_ops.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <map>
#include <utility>
#include <vector>

namespace vemo::testing {

// Fills in only the keys that are absent, so a test can still set its own `archived` or `updated`.
// The text must be a JSON object, or parsing throws.
inline RecordPtr record(std::string_view json) {
  boost::json::object o = boost::json::parse(json).as_object();
  // Test records leave out what every record carries.
  for (const char* key : {"aliases", "archived"}) {
    // The string_view makes this compare the text of the keys and not their pointers.
    if (!o.contains(key)) o[key] = key == std::string_view("aliases") ? boost::json::value(boost::json::array()) : nullptr;
  }
  for (const char* key : {"created", "updated"}) {
    if (!o.contains(key)) o[key] = "2026-01-01T00:00:00";
  }
  for (const char* key : {"createdBy", "updatedBy"}) {
    if (!o.contains(key)) o[key] = "kalo@mac";
  }
  return makeRecord(std::move(o));
}

class AppBackend {
 public:
  // The baseline records go in before the test's own. `bodies` pairs a record id with its text.
  explicit AppBackend(std::initializer_list<const char*> records = {},
                      std::vector<std::pair<std::string, std::string>> bodies = {}) {
    std::vector<RecordPtr> list;
    for (auto& r : newVault()) list.push_back(makeRecord(std::move(r)));
    for (const char* r : records) list.push_back(record(r));
    state_ = makeState(list, bodies);
  }

  // The counter moves on before the call is executed, so a refused call uses up a number too:
  // after a failed tx1 the next call is tx2. The default time is fixed to keep results repeatable.
  OrError<OpResult> run(std::string_view op, std::string_view args, std::string who = "kalo",
                        std::string at = "2026-03-04T09:00:00") {
    OpCall call{"tx" + std::to_string(++n_), std::string(op), boost::json::parse(args), at, Actor{who, "mac"}};
    // Gives out a pointer into the journal, or null for an unknown transaction. Map entries stay
    // in place when others are added.
    OpEnv env{at, call.actor, [this](std::string_view tx) -> const OpResult* {
                auto it = journal_.find(std::string(tx));
                return it == journal_.end() ? nullptr : &it->second;
              }, applicationOps()};
    auto out = execOp(state_, call, env);
    if (!out) return out.error();
    state_ = out->state;
    journal_[out->result.txId] = out->result;
    return out->result;
  }

  // Undo is a normal call, so it gets a transaction id and a journal entry of its own.
  OrError<OpResult> undo(const OpResult& done) { return run("undo", R"({"txId":")" + done.txId + R"("})"); }

  const StatePtr& state() const { return state_; }
  RecordPtr get(std::string_view id) const { return state_->record(id); }
  // The field's JSON text, or "absent".
  std::string field(std::string_view id, std::string_view key) const {
    // A field that holds null gives "null"; "absent" means that the field or the whole record is
    // missing.
    const auto* v = get(id) ? get(id)->field(key) : nullptr;
    return v ? boost::json::serialize(*v) : "absent";
  }

 private:
  StatePtr state_;
  std::map<std::string, OpResult> journal_;
  int n_ = 0;
};

}  // namespace vemo::testing
