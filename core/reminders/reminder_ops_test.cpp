/*
 * Drives the reminder operations through the record engine and compares toasts, activity lines,
 * errors and the exact serialized reminders. Each test builds a Backend from JSON records and
 * sends its calls in order. A successful call replaces the Backend's state and a refused one
 * leaves it alone, so later expectations rest on the calls before them and the order within a test
 * matters.
 */
#include "core/reminders/reminder_ops.hpp"

#include "core/records/engine/engine.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

namespace json = boost::json;

// Holds the registry, the current state and a call counter, which is all the engine needs to run
// one operation after another in memory.
class Backend {
 public:
  explicit Backend(std::initializer_list<const char*> records) {
    registerEngineOps(ops_);
    registerReminderOps(ops_);
    std::vector<RecordPtr> list;
    for (const char* r : records) list.push_back(makeRecord(json::parse(r).as_object()));
    state_ = makeState(list);
  }

  // `at` is the time of both the call and its environment, so it acts as "now" for the operation.
  // Calls get the ids tx1, tx2 and so on, and the lookup answers null for all of them.
  OrError<OpResult> run(std::string_view op, std::string_view args, std::string at = "2026-03-04T09:00:00") {
    OpCall call{"tx" + std::to_string(++n_), std::string(op), json::parse(args), at, Actor{"kalo", "mac"}};
    OpEnv env{at, call.actor, [](std::string_view) -> const OpResult* { return nullptr; }, ops_};
    auto out = execOp(state_, call, env);
    // Returning before the assignment keeps the previous state after a refusal.
    if (!out) return out.error();
    state_ = out->state;
    return out->result;
  }

  RecordPtr get(std::string_view id) const { return state_->record(id); }
  // The record must exist, since the result of `get` is dereferenced. "none" means the field is
  // absent; an empty array would read "[]".
  std::string reminders(std::string_view id) const {
    const auto* v = get(id)->field("reminders");
    return v ? json::serialize(*v) : "none";
  }

 private:
  OpRegistry ops_;
  StatePtr state_;
  int n_ = 0;
};

// The start at 10:00 is the base for offsets: -15 minutes gives 09:45.
const char* kEvent = R"({"id":"item:e","type":"item","slug":"e","title":"Pay rent","updated":"2026-01-01T00:00:00",
    "time":{"start":"2026-03-05T10:00:00","end":"2026-03-05T11:00:00","allDay":false,"source":"atrium"}})";

TEST(ReminderOps, AddChecksItsArguments) {
  Backend b({kEvent, R"({"id":"settings:main","type":"settings","slug":"main"})"});
  struct Case {
    const char* args;
    OpError error;
  };
  // A record of the wrong type and an unknown id give the same error. The `entry` rows cover a
  // space where the T belongs, both `at` and `offset`, and neither.
  const std::vector<Case> refusals = {
      {R"({"id":"settings:main","key":"a","entry":{"offset":0}})", OpError::invalid("Reminders don't go on this", "id")},
      {R"({"id":"item:none","key":"a","entry":{"offset":0}})", OpError::invalid("Reminders don't go on this", "id")},
      {R"({"id":"item:e","key":"","entry":{"offset":0}})", OpError::invalid("A reminder needs a key", "key")},
      {R"({"id":"item:e","key":"a","entry":{"at":"2026-03-05 09:00"}})", OpError::invalid("Pick when", "entry")},
      {R"({"id":"item:e","key":"a","entry":{"at":"2026-03-05T09:00","offset":0}})", OpError::invalid("Pick when", "entry")},
      {R"({"id":"item:e","key":"a","entry":{}})", OpError::invalid("Pick when", "entry")},
  };
  // The rows share one Backend. None of them may store anything, or key "a" would be taken when
  // the valid call below uses it.
  for (const auto& c : refusals) {
    auto r = b.run("reminder.add", c.args);
    ASSERT_FALSE(r.ok()) << c.args;
    EXPECT_EQ(r.error(), c.error) << c.args;
  }

  // The label loses its outer blanks but keeps the inner run, and the stored `at` gains its
  // seconds.
  auto added = b.run("reminder.add", R"({"id":"item:e","key":"a","entry":{"at":"2026-03-05T09:00","label":"  Bring   the keys  "}})");
  ASSERT_TRUE(added.ok()) << added.error().message;
  EXPECT_EQ(added->toast->text, "Added a reminder \u00b7 Thu 5. 3. 09:00 \u00b7 Bring   the keys");
  // The toast shows the moment worked out from the offset. A blank label is not stored, so the
  // toast names the record's title instead.
  auto offset = b.run("reminder.add", R"({"id":"item:e","key":"b","entry":{"offset":-15,"from":"time","label":" "}})");
  EXPECT_EQ(offset->toast->text, "Added a reminder \u00b7 Thu 5. 3. 09:45 \u00b7 Pay rent");
  EXPECT_EQ(b.reminders("item:e"),
            R"([{"key":"a","at":"2026-03-05T09:00:00","label":"Bring   the keys"},{"key":"b","offset":-15,"from":"time"}])");
  // Keys are unique within a record, even when the new entry has a different form from the old
  // one.
  auto again = b.run("reminder.add", R"({"id":"item:e","key":"a","entry":{"offset":0}})");
  EXPECT_EQ(again.error(), OpError::invalid("That reminder exists already", "key"));
}

TEST(ReminderOps, SnoozeFireHandleRemove) {
  // The entry has fired already, so the steps below show that a snooze can lead to a second
  // firing.
  Backend b({R"({"id":"item:e","type":"item","slug":"e","title":"Pay rent","updated":"2026-01-01T00:00:00",
      "time":{"start":"2026-03-05T10:00:00","end":"2026-03-05T11:00:00","allDay":false,"source":"atrium"},
      "reminders":[{"key":"a","offset":-15,"fired":"2026-03-05T09:45:00"}]})"});
  EXPECT_EQ(b.run("reminder.snooze", R"({"id":"item:e","key":"a","until":"tomorrow"})").error(),
            OpError::invalid("Pick when", "until"));
  EXPECT_EQ(b.run("reminder.snooze", R"({"id":"item:e","key":"x","until":"2026-03-05T14:00"})").error(),
            (OpError{"not-found", "Reminder not found", "key", {}}));
  auto snoozed = b.run("reminder.snooze", R"({"id":"item:e","key":"a","until":"2026-03-05T14:00"})");
  EXPECT_EQ(snoozed->toast->text, "Snoozed until Thu 5. 3. 14:00");

  // Read after the snooze, so that only a stamp made by firing could change it. The copy outlives
  // the record, which the next call replaces in the state.
  const std::string stamped(b.get("item:e")->stringField("updated"));
  auto fired = b.run("reminder.fire", R"({"id":"item:e","key":"a","at":"2026-03-05T14:00:02"})", "2026-03-05T14:00:02");
  ASSERT_TRUE(fired.ok());
  EXPECT_FALSE(fired->toast);
  EXPECT_EQ(fired->activity[0].text, "Reminder fired at 14:00");
  // Firing overwrites the old `fired` time and removes `snoozed`; the offset stays.
  EXPECT_EQ(b.reminders("item:e"), R"([{"key":"a","offset":-15,"fired":"2026-03-05T14:00:02"}])");
  EXPECT_EQ(b.get("item:e")->stringField("updated"), stamped);  // firing stamps nothing

  // Without an `at` argument the handled time is that of the call, 14:01:00.
  auto handled = b.run("reminder.handle", R"({"id":"item:e","key":"a"})", "2026-03-05T14:01:00");
  EXPECT_EQ(handled->toast->text, "Done \u00b7 Pay rent");
  EXPECT_EQ(b.reminders("item:e"), R"([{"key":"a","offset":-15,"fired":"2026-03-05T14:00:02","handled":"2026-03-05T14:01:00"}])");
  // Firing a handled reminder succeeds with no changes, so the caller sees no error.
  auto ignored = b.run("reminder.fire", R"({"id":"item:e","key":"a","at":"2026-03-06T09:00:00"})");
  EXPECT_TRUE(ignored->changes.empty());

  // Removing the last entry takes the whole field away and leaves no empty array behind.
  EXPECT_EQ(b.run("reminder.remove", R"({"id":"item:e","key":"a"})")->toast->text, "Removed the reminder");
  EXPECT_EQ(b.reminders("item:e"), "none");
}

// Accepting names the record and no key. It drops the `accept` mark but keeps `by`, and leaves an
// entry without the mark as it was. A second call finds nothing waiting and changes nothing.
TEST(ReminderOps, AcceptClearsEveryWaitingMark) {
  Backend b({R"({"id":"person:p","type":"person","slug":"p","title":"P","handle":"p","tags":[],
      "reminders":[{"key":"a","at":"2026-03-05T09:00:00","accept":false,"by":"agent/claude"},{"key":"b","offset":0}]})"});
  auto accepted = b.run("reminder.accept", R"({"id":"person:p"})");
  ASSERT_TRUE(accepted.ok());
  EXPECT_EQ(accepted->activity[0].text, "Accepted the reminder");
  EXPECT_EQ(b.reminders("person:p"), R"([{"key":"a","at":"2026-03-05T09:00:00","by":"agent/claude"},{"key":"b","offset":0}])");
  EXPECT_TRUE(b.run("reminder.accept", R"({"id":"person:p"})")->changes.empty());
}

}  // namespace
}  // namespace vemo
