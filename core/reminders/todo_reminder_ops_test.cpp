#include "core/reminders/todo_reminder_ops.hpp"

#include "core/catalogue/catalogue_testing.hpp"
#include "core/reminders/due_reminders.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing::AppBackend;

constexpr const char* kTodo = R"({"id":"todo:t","type":"item","slug":"t","title":"Call the plumber",
    "task":{"status":"todo","done":null,"day":"2026-03-04"},
    "reminders":[{"key":"r7","offset":-60,"fired":"2026-03-04T08:00:00"},{"key":"r8","at":"2026-03-09T09:00:00"}]})";

TEST(TodoReminderOps, SnoozedTodoFiresAgainAtTheNewMoment) {
  AppBackend b({kTodo});
  EXPECT_TRUE(dueReminders(*b.state(), "2026-03-04T13:00:00").empty());  // fired already
  // The snooze keeps the old `fired` time beside the new `snoozed` one, and the reminder must
  // become due again all the same.
  auto snoozed = b.run("todo.snooze", R"({"id":"todo:t","until":"2026-03-04T14:00"})");
  ASSERT_TRUE(snoozed.ok()) << snoozed.error().message;
  EXPECT_EQ(snoozed->toast->text, "Snoozed until today 14:00");
  EXPECT_EQ(b.field("todo:t", "reminders"),
            R"([{"key":"r7","offset":-60,"fired":"2026-03-04T08:00:00","snoozed":"2026-03-04T14:00:00"},)"
            R"({"key":"r8","at":"2026-03-09T09:00:00"}])");
  // The limit is inclusive: nothing at 13:59, due at 14:00 exactly.
  EXPECT_TRUE(dueReminders(*b.state(), "2026-03-04T13:59:00").empty());
  ASSERT_EQ(dueReminders(*b.state(), "2026-03-04T14:00:00").size(), 1u);

  // The scheduler fires it through the older todo form of the call.
  auto fired = b.run("reminder.fire", R"({"todo":"todo:t","at":"2026-03-04T14:00:00"})", "rule", "2026-03-04T14:00:00");
  ASSERT_TRUE(fired.ok()) << fired.error().message;
  EXPECT_EQ(b.field("todo:t", "reminders"),
            R"([{"key":"r7","offset":-60,"fired":"2026-03-04T14:00:00"},{"key":"r8","at":"2026-03-09T09:00:00"}])");
  // With `snoozed` gone and `fired` renewed, a later look must not find the reminder again.
  EXPECT_TRUE(dueReminders(*b.state(), "2026-03-04T15:00:00").empty());
}

TEST(TodoReminderOps, SnoozingATodoWithoutAReminderGivesItOne) {
  AppBackend b({R"({"id":"todo:n","type":"item","slug":"n","title":"N","task":{"status":"todo","done":null}})"});
  auto snoozed = b.run("todo.snooze", R"({"id":"todo:n","until":"2026-03-05T09:00:00"})");
  ASSERT_TRUE(snoozed.ok()) << snoozed.error().message;
  EXPECT_EQ(snoozed->toast->text, "Snoozed until tomorrow 09:00");
  EXPECT_EQ(b.field("todo:n", "reminders"), R"([{"key":"r1","at":"2026-03-05T09:00:00","snoozed":"2026-03-05T09:00:00"}])");
}

TEST(TodoReminderOps, RemindReplacesTheFirstEntryAndClearsItsFiring) {
  AppBackend b({kTodo});
  auto done = b.run("todo.remind", R"({"id":"todo:t","reminder":{"at":"2026-03-06T08:30"}})");
  ASSERT_TRUE(done.ok()) << done.error().message;
  EXPECT_EQ(done->toast->text, "Added a reminder \u00b7 Fri 6. 3. 08:30");
  // The new `at` takes the place of the offset and the firing mark is gone, but the entry keeps
  // its key r7.
  EXPECT_EQ(b.field("todo:t", "reminders"),
            R"([{"key":"r7","at":"2026-03-06T08:30:00"},{"key":"r8","at":"2026-03-09T09:00:00"}])");
  // In turn: neither field, an `at` that is no moment, both fields, and an offset given as text.
  for (const char* bad : {R"({})", R"({"at":"tomorrow"})", R"({"at":"2026-03-06T08:30","offset":0})", R"({"offset":"5"})"}) {
    auto r = b.run("todo.remind", std::string(R"({"id":"todo:t","reminder":)") + bad + "}");
    ASSERT_FALSE(r.ok()) << bad;
    EXPECT_EQ(r.error().message, "Bad reminder") << bad;
  }
  auto noTodo = b.run("todo.snooze", R"({"id":"person:me","until":"2026-03-05T09:00"})");
  ASSERT_FALSE(noTodo.ok());
  EXPECT_EQ(noTodo.error().message, "Todo not found");
  auto noWhen = b.run("todo.snooze", R"({"id":"todo:t","until":"later"})");
  ASSERT_FALSE(noWhen.ok());
  EXPECT_EQ(noWhen.error().message, "Pick when");
}

TEST(TodoReminderOps, AcceptLetsAWaitingReminderFire) {
  AppBackend b({R"({"id":"todo:w","type":"item","slug":"w","title":"W","task":{"status":"todo","done":null},
                    "reminders":[{"key":"r1","at":"2026-03-04T08:00:00","by":"agent/claude","accept":false}]})"});
  // The moment, 08:00, has passed by 09:00, so `accept: false` alone holds the reminder back.
  EXPECT_TRUE(dueReminders(*b.state(), "2026-03-04T09:00:00").empty());
  auto accepted = b.run("todo.accept", R"({"id":"todo:w"})");
  ASSERT_TRUE(accepted.ok()) << accepted.error().message;
  EXPECT_EQ(accepted->activity.at(0).text, "Accepted the reminder");
  EXPECT_EQ(b.field("todo:w", "reminders"), R"([{"key":"r1","at":"2026-03-04T08:00:00","by":"agent/claude"}])");
  // The same time as before the acceptance, so the removed mark is the only difference.
  EXPECT_EQ(dueReminders(*b.state(), "2026-03-04T09:00:00").size(), 1u);
  auto again = b.run("todo.accept", R"({"id":"todo:w"})");
  ASSERT_TRUE(again.ok());
  // With nothing waiting any more, the second call succeeds without touching the record.
  EXPECT_TRUE(again->changes.empty());
}

}  // namespace
}  // namespace vemo
