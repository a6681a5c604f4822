#pragma once
// The execution context: the working state of one call, and every change made through it.
//
// Operation bodies read and write only through the context. Each store remembers the value a
// record or body had when the call first touched it, so `changes()` can report the net effect:
//
//   auto r = ctx.patch("todo:1", FieldEdit().set("title", "New"));   // stamps updated/updatedBy
//   ctx.patch("todo:1", FieldEdit().set("title", "Old"));            // and back:
//   ctx.changes().empty() == true                                   // no net change
#include "core/records/engine/op_call.hpp"
#include "core/records/engine/op_def.hpp"
#include "core/records/engine/op_error.hpp"
#include "core/records/state/patch.hpp"
#include "core/records/state/vault_state.hpp"

#include <boost/json/object.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vemo {

// What the engine is given besides the state and the call.
struct OpEnv {
  std::string now;  // the call's `at`
  Actor actor;
  // The earlier result kept for a transaction id, or null.
  std::function<const OpResult*(std::string_view txId)> journal;
  // The operations to run against (the application's: core/operations/application_ops.hpp).
  const OpRegistry& ops;
};

// Fields to set (in order) and keys to remove: the "absent" of a field edit.
struct FieldEdit {
  boost::json::object set;
  std::vector<std::string> remove;

  FieldEdit& put(std::string_view key, boost::json::value value);
  FieldEdit& drop(std::string_view key);
};

class ExecContext {
 public:
  ExecContext(StatePtr state, const OpCall& call, const OpEnv& env);

  const VaultState& state() const { return *state_; }
  const StatePtr& statePtr() const { return state_; }
  const OpCall& call() const { return call_; }
  const OpEnv& env() const { return env_; }
  const OpRegistry& ops() const { return *ops_; }

  // The actor string; the call time; its first ten characters.
  const std::string& who() const { return who_; }
  const std::string& now() const { return env_.now; }
  std::string_view today() const { return std::string_view(env_.now).substr(0, 10); }

  RecordPtr get(std::string_view id) const { return state_->record(id); }
  // Missing, or not of `type`: not-found "{type} not found" ("Record not found" without a type).
  OrError<RecordPtr> must(std::string_view id, std::string_view type = {}) const;
  const std::string* body(std::string_view id) const { return state_->body(id); }

  // A new record: `aliases` [] and `archived` null, the fields, then the four stamps.
  OrError<RecordPtr> create(const boost::json::object& fields);
  // The record with the edit applied; stamps `updated`/`updatedBy` unless `stamp` is false.
  OrError<RecordPtr> patch(std::string_view id, const FieldEdit& edit, bool stamp = true);
  // Removes the record and its body.
  Status remove(std::string_view id);
  // Stores the record as it is (creating or replacing), and the body when one is given.
  void restore(RecordPtr record, std::optional<std::string> body = std::nullopt);
  // Stores (or, with nullopt, removes) the body when it differs from the current one.
  void setBody(std::string_view id, std::optional<std::string> text);
  // The same with a body that already carries its etag (a journal value).
  void setBodyEntry(std::string_view id, BodyPtr body);
  void log(std::string verb, std::string subject, std::string text);

  // The net changes so far: records first, then bodies, each in first-touch order.
  std::vector<PatchEntry> changes() const;
  const std::vector<ActivityEntry>& activity() const { return activity_; }

  // Runs another operation inside this one (its outcome is dropped).
  Status runNested(std::string_view op, const boost::json::value& args);

  // The first-seen value of a touched record (null when it did not exist), or nullopt when
  // untouched; used by the engine's checks after the body ran.
  std::optional<RecordPtr> recordBefore(std::string_view id) const;
  std::optional<BodyPtr> bodyBefore(std::string_view id) const;
  const std::vector<std::string>& touchedRecords() const { return recOrder_; }
  const std::vector<std::string>& touchedBodies() const { return bodyOrder_; }

 private:
  void store(PatchEntry entry);

  StatePtr state_;
  const OpCall& call_;
  const OpEnv& env_;
  const OpRegistry* ops_;
  std::string who_;
  std::unordered_map<std::string, RecordPtr> recBefore_;
  std::unordered_map<std::string, BodyPtr> bodyBefore_;
  std::vector<std::string> recOrder_, bodyOrder_;
  std::vector<ActivityEntry> activity_;
};

}  // namespace vemo
