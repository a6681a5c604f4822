/*
 * Runs the toggle operation through the real engine, on a small backend that keeps the current
 * state and a journal of results. Each successful run replaces the state and files its result
 * under the transaction id, which is where the undo operation finds it. The tests then read the
 * records back and compare their task fields as JSON text, so the order of the keys counts too.
 */
#include "core/records/todos/todo_ops.hpp"

#include "core/records/engine/engine.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <map>

namespace vemo {
namespace {

namespace json = boost::json;

// The engine with the engine's own operations and the todo operations, and a journal for undo.
class Backend {
 public:
  explicit Backend(std::initializer_list<const char*> records) {
    registerEngineOps(ops_);
    registerTodoOps(ops_);
    std::vector<RecordPtr> list;
    for (const char* r : records) list.push_back(makeRecord(json::parse(r).as_object()));
    state_ = makeState(list);
  }

  OrError<OpResult> run(std::string_view op, std::string_view args, std::string at = "2026-03-04T09:00:00") {
    // The counter goes up on every run, failed ones included, so no two calls share a transaction
    // id.
    OpCall call{"tx" + std::to_string(++n_), std::string(op), json::parse(args), at, Actor{"kalo", "mac"}};
    OpEnv env{at, call.actor, [this](std::string_view tx) -> const OpResult* {
                // An unknown transaction gives null instead of an error.
                auto it = journal_.find(std::string(tx));
                return it == journal_.end() ? nullptr : &it->second;
              }, ops_};
    auto out = execOp(state_, call, env);
    // A refused operation returns here, before the state or the journal is changed.
    if (!out) return out.error();
    state_ = out->state;
    journal_[out->result.txId] = out->result;
    return out->result;
  }

  RecordPtr get(std::string_view id) const { return state_->record(id); }
  std::string task(std::string_view id) const { return json::serialize(get(id)->field("task")->as_object()); }

 private:
  OpRegistry ops_;
  StatePtr state_;
  std::map<std::string, OpResult> journal_;
  int n_ = 0;
};

TEST(TodoToggle, CompletesARepeatingTodoAndUndoRemovesTheOccurrence) {
  Backend b({R"({"id":"todo:w","type":"item","slug":"w","title":"Water plants","aliases":[],"archived":null,
                 "task":{"status":"todo","done":null,"repeat":"weekly"},"reminders":[{"key":"r3","offset":-30}]})"});
  // No "at" is given, so the completion time is the default time of the call, 09:00 on 2026-03-04.
  auto done = b.run("todo.toggle", R"({"id":"todo:w","nextId":"todo:n"})");
  ASSERT_TRUE(done.ok()) << done.error().message;
  EXPECT_EQ(done->toast->text, "Done \u00b7 Water plants");
  EXPECT_TRUE(done->toast->undo);
  ASSERT_EQ(done->activity.size(), 1u);
  EXPECT_EQ(done->activity[0].verb, "done");
  EXPECT_EQ(done->activity[0].text, "Completed Water plants");
  EXPECT_EQ(b.task("todo:w"), R"({"status":"done","done":"2026-03-04T09:00:00","repeat":"weekly"})");
  ASSERT_TRUE(b.get("todo:n"));
  EXPECT_EQ(b.task("todo:n"),
            R"({"status":"todo","done":null,"rank":"a0w)" + std::string(25, '0') + R"(V","day":"2026-03-11","repeat":"weekly"})");
  EXPECT_EQ(json::serialize(*b.get("todo:n")->field("reminders")), R"([{"key":"r3","offset":-30}])");

  // One undo takes back both effects of the call, the completion and the created occurrence.
  ASSERT_TRUE(b.run("undo", R"({"txId":")" + done->txId + R"("})").ok());
  EXPECT_FALSE(b.get("todo:n"));
  EXPECT_EQ(b.task("todo:w"), R"({"status":"todo","done":null,"repeat":"weekly"})");
}

TEST(TodoToggle, ReopensAndRefuses) {
  Backend b({R"({"id":"todo:d","type":"item","slug":"d","title":"A title that is much longer than thirty-two characters",
                 "task":{"status":"done","done":"2026-03-01T10:00:00","repeat":"daily"}})",
             R"({"id":"todo:e","type":"item","slug":"e","title":"E","time":{"start":"2026-03-01","end":"2026-03-02","allDay":true}})"});
  auto reopened = b.run("todo.toggle", R"({"id":"todo:d","nextId":"todo:n"})");
  ASSERT_TRUE(reopened.ok());
  // The title is cut to 31 characters plus the ellipsis, 32 in all. The activity text below allows
  // 48, so it keeps 47 and the ellipsis.
  EXPECT_EQ(reopened->toast->text, "Reopened A title that is much longer tha\u2026");
  EXPECT_EQ(reopened->activity[0].text, "Reopened A title that is much longer than thirty-two cha\u2026");
  EXPECT_EQ(b.task("todo:d"), R"({"status":"todo","done":null,"repeat":"daily"})");
  EXPECT_FALSE(b.get("todo:n"));  // reopening creates nothing

  // The next occurrence's id is taken: completing creates nothing new.
  auto again = b.run("todo.toggle", R"({"id":"todo:d","nextId":"todo:e","at":"2026-03-04T12:00:00"})");
  ASSERT_TRUE(again.ok());
  // The given "at" of 12:00 wins over the call's own 09:00.
  EXPECT_EQ(b.task("todo:d"), R"({"status":"done","done":"2026-03-04T12:00:00","repeat":"daily"})");
  // The record that already had the id is left alone and has not been given a task.
  EXPECT_FALSE(b.get("todo:e")->field("task"));

  auto missing = b.run("todo.toggle", R"({"id":"todo:e"})");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), OpError::notFound("Todo not found"));
}

}  // namespace
}  // namespace vemo
