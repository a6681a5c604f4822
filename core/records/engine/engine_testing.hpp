/*
 * Builds a small op registry and a backend that runs calls against it one after another. testOps
 * registers the engine's own ops and then some short bodies that touch state only through their
 * ExecContext. TestBackend turns an op name and JSON text into an OpCall and hands it to execOp
 * with the current state; on success it adopts the new state and journals the result under its
 * transaction id. Later calls can reach those results through the env's journal callback, so the
 * order of runs matters.
 */
#pragma once
// Small operations and a journal for the engine's tests. The real catalogue lives elsewhere;
// these exercise the engine's own rules with the least code.
#include "core/records/engine/engine.hpp"
#include "core/json/ordered_json.hpp"

#include <boost/json/parse.hpp>

#include <map>
#include <stdexcept>

namespace vemo::testing {

// Throws on malformed JSON or a non-object, so a bad fixture stops the test at once.
inline RecordPtr rec(std::string_view json) { return makeRecord(boost::json::parse(json).as_object()); }

// Every op built here is undoable and open to both roles; the defaults make it offline, not bulk
// and without fresh-id arguments.
inline OpDef opNamed(std::string name, std::string label, OpExec exec, bool bulk = false,
                     OpMode mode = OpMode::offline, std::vector<FreshId> ids = {}) {
  OpDef def;
  def.name = std::move(name);
  def.label = std::move(label);
  def.mode = mode;
  def.undoable = true;
  def.bulk = bulk;
  def.roles = {"web", "cli"};
  def.ids = std::move(ids);
  def.exec = std::move(exec);
  return def;
}

// Turns a refused definition, such as a name used twice, into an exception, because a broken
// registry would make later results meaningless.
inline void addOp(OpRegistry& r, OpDef def) {
  if (auto e = r.add(std::move(def))) throw std::logic_error(e->message);
}

// test.set {id, fields, remove?, toast?}; test.create {record, body?}; test.delete {id};
// test.body {id, text|null}; todo.toggle {id}; body.set {id, text}; delete {id} (online).
inline OpRegistry testOps() {
  OpRegistry r;
  registerEngineOps(r);
  // Without a `toast` argument the body reports no outcome at all, not an empty one. The bodies
  // capture this helper by copy because they outlive this function inside the registry.
  auto toastOf = [](const boost::json::object& args) -> std::optional<OpOutcome> {
    const auto* t = args.if_contains("toast");
    if (t == nullptr) return std::nullopt;
    return OpOutcome{Toast{std::string(t->as_string()), true, std::nullopt}, std::nullopt, {}};
  };
  addOp(r, opNamed("test.set", "Set",
            [toastOf](ExecContext& ctx, const boost::json::object& args) -> ExecResult {
              FieldEdit edit;
              edit.set = args.at("fields").as_object();
              // The patch applies removals after sets, so a key named in both `fields` and
              // `remove` ends up absent.
              if (const auto* rm = args.if_contains("remove")) {
                for (const auto& k : rm->as_array()) edit.remove.emplace_back(k.as_string());
              }
              auto done = ctx.patch(args.at("id").as_string(), edit);
              if (!done) return done.error();
              return toastOf(args);
            }, true, OpMode::offline, {}));
  addOp(r, opNamed("test.create", "Create",
            [toastOf](ExecContext& ctx, const boost::json::object& args) -> ExecResult {
              auto made = ctx.create(args.at("record").as_object());
              if (!made) return made.error();
              // Runs only once create has succeeded: a taken id returns above, before a body or a
              // log entry is stored.
              if (const auto* b = args.if_contains("body")) ctx.setBody((*made)->id(), std::string(b->as_string()));
              ctx.log("created", std::string((*made)->id()), "Created");
              return toastOf(args);
            }, false, OpMode::offline, {freshId("id", "")}));
  addOp(r, opNamed("test.delete", "Remove",
            [](ExecContext& ctx, const boost::json::object& args) -> ExecResult {
              VEMO_TRY(ctx.remove(args.at("id").as_string()));
              return std::optional<OpOutcome>();
            }, false, OpMode::offline, {}));
  addOp(r, opNamed("test.body", "Write",
            [](ExecContext& ctx, const boost::json::object& args) -> ExecResult {
              const auto& t = args.at("text");
              ctx.setBody(args.at("id").as_string(), t.is_null() ? std::nullopt : std::optional<std::string>(t.as_string()));
              return std::optional<OpOutcome>();
            }, false, OpMode::offline, {}));
  addOp(r, opNamed("todo.toggle", "Toggle",
            [](ExecContext& ctx, const boost::json::object& args) -> ExecResult {
              auto item = ctx.must(args.at("id").as_string(), "item");
              if (!item) return item.error();
              // Expects the item to hold an object under `task`. This is a copy, so the stored
              // record stays as it was until the whole object is put back by the patch.
              boost::json::object task = (*item)->field("task")->as_object();
              bool done = task["status"] == "done";
              task["status"] = done ? "todo" : "done";
              task["done"] = done ? boost::json::value(nullptr) : boost::json::value(ctx.now());
              auto patched = ctx.patch((*item)->id(), FieldEdit().put("task", task));
              if (!patched) return patched.error();
              // `done` still holds the state before the toggle, hence "Reopened" when it is true.
              return OpOutcome{Toast{done ? "Reopened" : "Done", true, std::nullopt}, std::nullopt, {}};
            }, true, OpMode::offline, {}));
  addOp(r, opNamed("body.set", "Edit",
            [](ExecContext&, const boost::json::object&) -> ExecResult { return std::optional<OpOutcome>(); },
            true));
  // Same body as test.delete, but online and bulk, which gives tests an op in the other mode.
  addOp(r, opNamed("delete", "Delete",
            [](ExecContext& ctx, const boost::json::object& args) -> ExecResult {
              VEMO_TRY(ctx.remove(args.at("id").as_string()));
              return std::optional<OpOutcome>();
            }, true, OpMode::online));
  return r;
}

// Runs calls the way the storage backend does: the current state moves on, results are kept.
class TestBackend {
 public:
  explicit TestBackend(StatePtr state) : state_(std::move(state)), ops_(testOps()) {}

  OrError<OpResult> run(std::string_view op, std::string_view args, std::string who = "kalo",
                        std::string at = "2026-03-14T09:00:00") {
    // The counter moves before the call runs, so a failed call uses up its number too: if tx2
    // fails, the next call is tx3.
    OpCall call{"tx" + std::to_string(++n_), std::string(op), boost::json::parse(args), at, Actor{who, "mac"}};
    // The callback hands out a pointer into the journal map. Map nodes do not move when others are
    // inserted, so it holds until the entry is cleared.
    OpEnv env{at, call.actor, [this](std::string_view tx) -> const OpResult* {
                auto it = journal_.find(std::string(tx));
                return it == journal_.end() ? nullptr : &it->second;
              }, ops_};
    auto out = execOp(state_, call, env);
    // A failed call returns before the two assignments below, leaving both state and journal as
    // they were.
    if (!out) return out.error();
    state_ = out->state;
    journal_[out->result.txId] = out->result;
    return out->result;
  }

  const StatePtr& state() const { return state_; }
  RecordPtr get(std::string_view id) const { return state_->record(id); }
  void forget() { journal_.clear(); }  // a lock: the journal does not survive it

 private:
  StatePtr state_;
  OpRegistry ops_;
  std::map<std::string, OpResult> journal_;
  // Not reset by forget(), so a transaction id is not reused after the journal is cleared.
  int n_ = 0;
};

}  // namespace vemo::testing
