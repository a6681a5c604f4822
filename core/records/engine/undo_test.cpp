/*
 * Runs undo and redo through a test backend and checks both the stored records and the wording of
 * the result. Each test performs an operation, usually edits the same record again, then passes
 * the first operation's `txId` to `undo`. The cases cover field merges, kept and counted
 * conflicts, creation and deletion, a journal that no longer has the entry, and reminders merged
 * by key.
 */
#include "core/records/engine/undo.hpp"

#include "core/records/engine/engine_testing.hpp"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing::TestBackend;
using testing::rec;

// The starting state of most tests. `done` is present as null, so undoing a completion has to
// bring back null rather than remove the member.
StatePtr todoVault() {
  return makeState(std::vector{
      rec(R"({"id":"todo:1","type":"item","slug":"t1","title":"Call Ana","task":{"status":"todo","done":null},"updated":"a","updatedBy":"manual"})"),
  });
}

std::string undoArgs(const OpResult& r) { return R"({"txId":")" + r.txId + R"("})"; }

TEST(Undo, CompletionWithTitleEditedSince) {
  TestBackend b(todoVault());
  auto toggle = b.run("todo.toggle", R"({"id":"todo:1"})");
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(b.run("test.set", R"({"id":"todo:1","fields":{"title":"Call Ana today"}})"));
  auto undone = b.run("undo", undoArgs(*toggle), "kalo", "2026-03-14T11:00:00");
  ASSERT_TRUE(undone);
  // No count is added: the toggle did not touch the title, so its later edit is no conflict.
  EXPECT_EQ(undone->toast->text, "Undone: Done");
  EXPECT_FALSE(undone->toast->undo);
  EXPECT_FALSE(undone->undoable);
  EXPECT_EQ(b.get("todo:1")->stringField("title"), "Call Ana today");
  EXPECT_EQ(b.get("todo:1")->field("task")->at("status"), "todo");
  EXPECT_TRUE(b.get("todo:1")->field("task")->at("done").is_null());
  // The merged record carries the time of the undo call, not the "a" it had before the toggle.
  EXPECT_EQ(b.get("todo:1")->stringField("updated"), "2026-03-14T11:00:00");
  ASSERT_EQ(undone->activity.size(), 1u);
  EXPECT_EQ(undone->activity[0].verb, "undid");
  EXPECT_EQ(undone->activity[0].subject, "todo:1");
  EXPECT_EQ(undone->activity[0].text, "Undid Done");

  // Redo takes the `txId` of the toggle itself, not that of the undo.
  auto redone = b.run("redo", undoArgs(*toggle));
  ASSERT_TRUE(redone);
  EXPECT_EQ(redone->toast->text, "Redone: Done");
  EXPECT_TRUE(redone->activity.empty());
  EXPECT_EQ(b.get("todo:1")->field("task")->at("status"), "done");
  EXPECT_EQ(b.get("todo:1")->stringField("title"), "Call Ana today");
}

TEST(Undo, FieldsChangedSinceAreKeptAndCounted) {
  TestBackend b(todoVault());
  auto edit = b.run("test.set", R"({"id":"todo:1","fields":{"title":"B","slug":"b","extra":1}})");
  ASSERT_TRUE(edit);
  ASSERT_TRUE(b.run("test.set", R"({"id":"todo:1","fields":{"title":"C"}})"));
  auto undone = b.run("undo", undoArgs(*edit));
  ASSERT_TRUE(undone);
  // Title went from "Call Ana" to "B" by the entry and to "C" since, so it is kept. Slug still
  // holds "b" and returns to "t1".
  EXPECT_EQ(undone->toast->text, "Undone · 1 field changed since; kept");
  EXPECT_EQ(b.get("todo:1")->stringField("title"), "C");
  EXPECT_EQ(b.get("todo:1")->stringField("slug"), "t1");
  EXPECT_EQ(b.get("todo:1")->field("extra"), nullptr);  // added by the entry: removed again

  TestBackend c(todoVault());
  auto both = c.run("test.set", R"({"id":"todo:1","fields":{"title":"B","slug":"b"}})");
  ASSERT_TRUE(c.run("test.set", R"({"id":"todo:1","fields":{"title":"C","slug":"c"}})"));
  // Both fields were edited since, so nothing is set back, yet the call succeeds and reports 2.
  EXPECT_EQ(c.run("undo", undoArgs(*both))->toast->text, "Undone · 2 fields changed since; kept");
}

TEST(Undo, CreationAndDeletion) {
  TestBackend b(todoVault());
  auto created = b.run("test.create", R"({"record":{"id":"note:n","type":"item","slug":"n","title":"N","body":{}},"body":"text","toast":"Created"})");
  ASSERT_TRUE(created);
  ASSERT_TRUE(b.run("test.set", R"({"id":"note:n","fields":{"title":"Edited"}})"));
  auto undone = b.run("undo", undoArgs(*created));
  ASSERT_TRUE(undone);
  EXPECT_EQ(b.get("note:n"), nullptr);  // removed even though edited since
  EXPECT_EQ(b.state()->body("note:n"), nullptr);
  EXPECT_EQ(undone->toast->text, "Undone: Created");

  auto deleted = b.run("test.delete", R"({"id":"todo:1"})");
  ASSERT_TRUE(deleted);
  // The id is free after the deletion, so `planUndo` restores `beforeRec` without merging or
  // stamping it, which the pointer comparison below relies on.
  ASSERT_TRUE(b.run("undo", undoArgs(*deleted)));
  ASSERT_NE(b.get("todo:1"), nullptr);
  EXPECT_EQ(b.get("todo:1")->stringField("title"), "Call Ana");
  EXPECT_EQ(b.get("todo:1"), deleted->changes[0].beforeRec);  // the very record, not a copy

  // Deleted again, and the id taken meanwhile: nothing is overwritten.
  auto again = b.run("test.delete", R"({"id":"todo:1"})");
  ASSERT_TRUE(b.run("test.create", R"({"record":{"id":"todo:1","type":"item","slug":"x","title":"Other","task":{}}})"));
  auto kept = b.run("undo", undoArgs(*again));
  ASSERT_TRUE(kept);
  // A whole record that could not be restored counts as one, just like a single field.
  EXPECT_EQ(kept->toast->text, "Undone · 1 field changed since; kept");
  EXPECT_EQ(b.get("todo:1")->stringField("title"), "Other");
}

TEST(Undo, NoLongerAvailableAfterALock) {
  TestBackend b(todoVault());
  auto toggle = b.run("todo.toggle", R"({"id":"todo:1"})");
  b.forget();
  auto r = b.run("undo", undoArgs(*toggle));
  ASSERT_FALSE(r);
  // With no entry found, `undoOrRedo` returns this error as a value before any plan is made.
  EXPECT_EQ(r.error(), OpError::notFound("Undo is no longer available"));
}

TEST(Undo, RemindersMergeByKey) {
  TestBackend b(makeState(std::vector{rec(
      R"({"id":"todo:1","type":"item","slug":"t","title":"T","task":{"status":"todo","done":null},)"
      R"("reminders":[{"key":"r1","at":"09:00"},{"key":"r2","at":"10:00"}]})")}));
  // The entry: r1 moved, r2 removed, r3 added.
  auto entry = b.run("test.set", R"({"id":"todo:1","fields":{"reminders":[{"key":"r3","at":"12:00"},{"key":"r1","at":"09:30"}]}})");
  ASSERT_TRUE(entry);
  // Since then: r3 snoozed, r4 added.
  ASSERT_TRUE(b.run("test.set", R"({"id":"todo:1","fields":{"reminders":[{"key":"r3","at":"12:30"},{"key":"r1","at":"09:30"},{"key":"r4","at":"13:00"}]}})"));
  auto undone = b.run("undo", undoArgs(*entry));
  ASSERT_TRUE(undone);
  // r3 was added at 12:00 but is at 12:30 now, so it is not removed and makes the count 1. r1
  // still has 09:30 and goes back to 09:00; r2 is absent as the entry left it and returns.
  EXPECT_EQ(undone->toast->text, "Undone · 1 field changed since; kept");  // r3 changed since
  // r1 and r2 lead because the older list has them in that order; r3 and r4 follow in their
  // current order.
  EXPECT_EQ(boost::json::serialize(*b.get("todo:1")->field("reminders")),
            R"([{"key":"r1","at":"09:00"},{"key":"r2","at":"10:00"},{"key":"r3","at":"12:30"},{"key":"r4","at":"13:00"}])");

  // A list emptied by the merge becomes absent.
  TestBackend c(makeState(std::vector{rec(R"({"id":"todo:1","type":"item","slug":"t","title":"T","task":{"status":"todo","done":null}})")}));
  auto added = c.run("test.set", R"({"id":"todo:1","fields":{"reminders":[{"key":"r1","at":"09:00"}]}})");
  ASSERT_TRUE(c.run("undo", undoArgs(*added)));
  // Before the entry the member did not exist, so an empty array left behind would differ from the
  // original record.
  EXPECT_EQ(c.get("todo:1")->field("reminders"), nullptr);
}

}  // namespace
}  // namespace vemo
