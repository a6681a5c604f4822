/*
 * Runs the two bulk operations through a test backend and checks the error or the result together
 * with the state revision. The revision carries the main promise: it stays at 0 after a refusal,
 * even when an earlier step had already run, and rises by one for a whole group. One undo with the
 * returned transaction id must then bring back every record the group touched. Label shortening is
 * checked through the toast, the only place where the label shows up.
 */
#include "core/records/engine/engine_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing::TestBackend;
using testing::rec;

StatePtr twoTodos() {
  return makeState(std::vector{
      rec(R"({"id":"todo:1","type":"item","slug":"a","title":"A","task":{"status":"todo","done":null}})"),
      rec(R"({"id":"todo:2","type":"item","slug":"b","title":"B","task":{"status":"todo","done":null}})"),
  });
}

// Repeats one valid step, so at 1001 the size limit is the only thing that can refuse the call.
std::string manySteps(int n) {
  std::string steps = "[";
  for (int i = 0; i < n; ++i) steps += std::string(i ? "," : "") + R"({"op":"todo.toggle","args":{"id":"todo:1"}})";
  return steps + "]";
}

TEST(Bulk, Refusals) {
  struct Case {
    const char* op;
    std::string args;
    OpError error;
  };
  const Case cases[] = {
      {"view.bulk", R"({"steps":[],"label":"x"})", OpError::invalid("Nothing selected")},
      {"view.bulk", R"({"label":"x"})", OpError::invalid("Nothing selected")},
      {"view.bulk", R"({"steps":)" + manySteps(1001) + "}", OpError::invalid("Select at most 1.000")},
      {"view.bulk", R"({"steps":[{"op":"nope"}]})", OpError::invalid("Unknown op nope")},
      {"view.bulk", R"({"steps":[{"op":"test.create","args":{}}]})", OpError::invalid("test.create needs id")},
      {"view.bulk", R"({"steps":[{"op":"body.set","args":{"id":"todo:1"}}]})",
       OpError::forbidden("Edit can't run on several at once")},
      {"view.bulk", R"({"steps":[{"op":"undo","args":{}}]})", OpError::forbidden("Undo can't run on several at once")},
      {"view.bulk", R"({"steps":[{"op":"view.bulk","args":{}}]})",
       OpError::forbidden("Change several can't run on several at once")},
      {"view.bulk", R"({"steps":[{"op":"delete","args":{"id":"todo:1"}}]})", OpError::invalid("Use view.bulkOnline")},
      {"view.bulkOnline", R"({"steps":[{"op":"todo.toggle","args":{"id":"todo:1"}}]})", OpError::invalid("Use view.bulk")},
      // A later step's failure drops the earlier steps too.
      {"view.bulk", R"({"steps":[{"op":"todo.toggle","args":{"id":"todo:1"}},{"op":"todo.toggle","args":{"id":"todo:9"}}]})",
       OpError::notFound("item not found")},
  };
  for (const auto& c : cases) {
    // A fresh backend for each case, so no case depends on what another left behind.
    TestBackend b(twoTodos());
    auto r = b.run(c.op, c.args);
    ASSERT_FALSE(r) << c.args.substr(0, 120);
    EXPECT_EQ(r.error(), c.error) << c.args.substr(0, 120);
    EXPECT_EQ(b.state()->rev(), 0);
  }
}

TEST(Bulk, StepsApplyTogetherAndUndoTogether) {
  TestBackend b(twoTodos());
  // An offline step may ride along in `view.bulkOnline` as long as at least one step is online,
  // here the delete. The label holds a bell character that the toast must lose.
  auto r = b.run("view.bulkOnline",
                 R"({"steps":[{"op":"todo.toggle","args":{"id":"todo:1"}},{"op":"delete","args":{"id":"todo:2"}}],"label":"Done\u0007 and removed"})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->toast->text, "Done and removed");
  EXPECT_TRUE(r->toast->undo);
  EXPECT_EQ(r->changes.size(), 2u);
  EXPECT_EQ(b.state()->rev(), 1);
  // Undoes by the group's single id; both the toggle and the delete have to be reversed.
  ASSERT_TRUE(b.run("undo", R"({"txId":")" + r->txId + R"("})"));
  EXPECT_EQ(b.get("todo:1")->field("task")->at("status"), "todo");
  EXPECT_NE(b.get("todo:2"), nullptr);
}

TEST(Bulk, LongLabelsAreCutAtFortyCodePoints) {
  struct Case {
    std::string label, toast;
  };
  std::string forty = "Č";
  for (int i = 1; i < 40; ++i) forty += "č";  // 40 code points, 80 bytes
  // The second label has 41 code points. Each accented letter takes two bytes, so dropping the
  // last two bytes of `forty` leaves 39 letters, and the ellipsis makes 40.
  const Case cases[] = {
      {forty, forty},
      {forty + "x", forty.substr(0, forty.size() - 2) + "…"},
  };
  for (const auto& c : cases) {
    TestBackend b(twoTodos());
    auto r = b.run("view.bulk", R"({"steps":[{"op":"todo.toggle","args":{"id":"todo:1"}}],"label":")" + c.label + "\"}");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->toast->text, c.toast);
  }
}

}  // namespace
}  // namespace vemo
