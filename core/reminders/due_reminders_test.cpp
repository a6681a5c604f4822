#include "core/reminders/due_reminders.hpp"

#include "core/json/ordered_json.hpp"
#include "core/reminders/reminder_follow.hpp"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

namespace json = boost::json;

RecordPtr rec(const char* text) { return makeRecord(json::parse(text).as_object()); }

StatePtr stateOf(std::initializer_list<const char*> records) {
  std::vector<RecordPtr> list;
  for (const char* r : records) list.push_back(rec(r));
  return makeState(list);
}

// Each due entry becomes "id#key@moment", so one comparison covers owner, entry, moment and the
// order of the list.
std::vector<std::string> due(const StatePtr& s, std::string_view now) {
  std::vector<std::string> out;
  for (const auto& d : dueReminders(*s, now)) out.push_back(std::string(d.record->id()) + "#" + d.key + "@" + d.moment);
  return out;
}

// Entry `a` counts back 15 minutes from 10:00 and is due exactly at 09:45. Of the others, `b` is
// handled, `c` waits for acceptance and `d` was already fired at that moment. Entry `e` was fired
// at 08:00, before its moment of 09:00, so that stamp doesn't hold it back. Entry `f` counts from
// a deadline the event lacks and has no moment.
TEST(DueReminders, WhoMayFire) {
  StatePtr s = stateOf({
      R"({"id":"item:ev","type":"item","title":"E","time":{"start":"2026-03-02T10:00","end":"2026-03-02T11:00"},
          "reminders":[{"key":"a","offset":-15},{"key":"b","offset":-15,"handled":"2026-03-01T00:00:00"},
                       {"key":"c","offset":-15,"accept":false},{"key":"d","offset":-15,"fired":"2026-03-02T09:45:00"},
                       {"key":"e","at":"2026-03-02T09:00","fired":"2026-03-02T08:00"},{"key":"f","offset":0,"from":"deadline"}]})",
      R"({"id":"item:done","type":"item","title":"D","task":{"status":"done","done":"2026-03-01T00:00:00"},"reminders":[{"key":"a","at":"2026-03-01T00:00:00"}]})",
      R"({"id":"person:old","type":"person","title":"P","archived":"2026-01-01T00:00:00","reminders":[{"key":"a","at":"2026-03-01T00:00:00"}]})",
      R"({"id":"person:p","type":"person","title":"P","archived":null,"reminders":[{"key":"a","at":"2026-03-01T12:00:00"}]})",
      R"({"id":"item:none","type":"item","title":"N","task":{"status":"todo","done":null},"reminders":[]})",
  });
  // The done item and the archived person still count as owners, though the due lists below leave
  // them out; only `item:none` with its empty list is missing.
  EXPECT_EQ(reminderOwners(*s).size(), 4u);
  EXPECT_EQ(due(s, "2026-03-01T11:59:59"), std::vector<std::string>{});
  // The order follows record and entry, not time: `e` at 09:00 comes after `a` at 09:45.
  EXPECT_EQ(due(s, "2026-03-02T09:45:00"),
            (std::vector<std::string>{"item:ev#a@2026-03-02T09:45:00", "item:ev#e@2026-03-02T09:00:00",
                                      "person:p#a@2026-03-01T12:00:00"}));
  EXPECT_TRUE(s->memoized("reminders:owners"));
}

// An entry is due once its moment is reached, unless its `fired` stamp is at or after that moment.
// Here the moment goes from 09:45 to a snooze at 14:00 and back to 09:45, while the stamp goes
// from none to 09:46 to 14:00.
TEST(DueReminders, FiresOncePerMomentAndAgainAfterASnooze) {
  const char* before = R"({"id":"item:ev","type":"item","title":"E","time":{"start":"2026-03-02T10:00","end":"2026-03-02T11:00"},"reminders":[{"key":"a","offset":-15}]})";
  StatePtr s0 = stateOf({before});
  EXPECT_EQ(due(s0, "2026-03-02T09:46:00").size(), 1u);

  // What firing writes: `fired` set to the firing time, `snoozed` removed.
  auto fire = [](const StatePtr& s, std::string_view at) {
    json::object r = s->record("item:ev")->fields();
    json::object& e = r["reminders"].as_array()[0].as_object();
    eraseKeepOrder(e, "snoozed");
    e["fired"] = at;
    std::vector<PatchEntry> p = {PatchEntry::rec("item:ev", s->record("item:ev"), makeRecord(r))};
    return applyPatches(s, p);
  };
  StatePtr s1 = fire(s0, "2026-03-02T09:46:00");
  EXPECT_EQ(due(s1, "2026-03-02T12:00:00").size(), 0u);

  json::object snoozed = s1->record("item:ev")->fields();
  snoozed["reminders"].as_array()[0].as_object()["snoozed"] = "2026-03-02T14:00:00";
  std::vector<PatchEntry> p = {PatchEntry::rec("item:ev", s1->record("item:ev"), makeRecord(snoozed))};
  StatePtr s2 = applyPatches(s1, p);
  EXPECT_EQ(due(s2, "2026-03-02T13:59:00").size(), 0u);
  EXPECT_EQ(due(s2, "2026-03-02T14:00:00"), std::vector<std::string>{"item:ev#a@2026-03-02T14:00:00"});
  StatePtr s3 = fire(s2, "2026-03-02T14:00:00");
  EXPECT_EQ(due(s3, "2026-03-02T23:00:00").size(), 0u);
}

// Showing needs a `fired` stamp that isn't from a later day, no snooze, no handling and an owner
// that isn't done. Each `isShowing` case after the first breaks one of these.
TEST(DueReminders, ShowingAndLate) {
  auto r = rec(R"({"id":"item:ev","title":"E","time":{"start":"2026-03-02T10:00","end":"2026-03-02T11:00"}})");
  auto entry = [](const char* text) { return *readReminderEntry(json::parse(text)); };
  const auto fired = entry(R"({"key":"a","offset":-15,"fired":"2026-03-02T09:45:00"})");
  EXPECT_TRUE(isShowing(*r, fired, "2026-03-02T09:50:00"));
  EXPECT_FALSE(isShowing(*r, fired, "2026-03-01T23:00:00"));  // fired on a later day than now
  EXPECT_FALSE(isShowing(*r, entry(R"({"key":"a","offset":-15})"), "2026-03-02T09:50:00"));
  EXPECT_FALSE(isShowing(*r, entry(R"({"key":"a","offset":-15,"fired":"2026-03-02T09:45:00","snoozed":"2026-03-02T10:00:00"})"),
                         "2026-03-02T09:50:00"));
  EXPECT_FALSE(isShowing(*r, entry(R"({"key":"a","offset":-15,"fired":"2026-03-02T09:45:00","handled":"2026-03-02T09:46:00"})"),
                         "2026-03-02T09:50:00"));
  auto done = rec(R"({"id":"item:t","type":"item","title":"T","task":{"status":"done","done":"2026-03-02T09:00:00","day":"2026-03-02"}})");
  EXPECT_FALSE(isShowing(*done, fired, "2026-03-02T09:50:00"));

  const auto offset = entry(R"({"key":"a","offset":-15})");
  // The moment is 09:45:00 and two minutes are allowed: 09:47:00 is still on time, one second more
  // is late.
  EXPECT_FALSE(isLate(*r, offset, "2026-03-02T09:47:00"));
  EXPECT_TRUE(isLate(*r, offset, "2026-03-02T09:47:01"));
  EXPECT_TRUE(isLate(*r, offset, "2026-03-02T10:45:00"));
  EXPECT_FALSE(isLate(*r, entry(R"({"key":"a","offset":0,"from":"deadline"})"), "2026-03-09T00:00:00"));
}

TEST(ReminderFollow, OffsetAndAbsoluteReminders) {
  // `plan` is a bare JSON member without commas around it, and an empty `reminder` gives an empty
  // list.
  auto todo = [](const char* reminder, const char* plan) {
    std::string text = std::string(R"({"id":"item:t","type":"item","title":"T","task":{"status":"todo","done":null},)") + plan +
                       R"(,"reminders":[)" + reminder + "]}";
    return *todoViewOf(*makeRecord(json::parse(text).as_object()));
  };
  // Monday 2 March 10:00; now is Sunday 1 March 12:00.
  const char* monday10 = R"("time":{"start":"2026-03-02T10:00:00","end":"2026-03-02T11:00:00","allDay":false})";
  const std::string now = "2026-03-01T12:00:00";

  auto moved = reminderFollow(todo(R"({"key":"k","at":"2026-03-02T09:30:00"})", monday10), "2026-03-03", "11:00", now);
  EXPECT_EQ(moved.kind, "moved");
  EXPECT_EQ(moved.at, "2026-03-03T10:30:00");
  EXPECT_EQ(moved.toastSuffix, " \u00b7 reminder 10:30");
  EXPECT_EQ(moved.line, "Reminder moves to Tue 3. 3. 10:30");

  // Without a new time the offset counts from 09:00, which gives 08:30 where the old plan gave
  // 09:30.
  auto offset = reminderFollow(todo(R"({"key":"k","offset":-30})", monday10), "2026-03-02", "", now);
  EXPECT_EQ(offset.kind, "moved");
  EXPECT_EQ(offset.moment, "2026-03-02T08:30:00");
  EXPECT_EQ(offset.line, "Reminder moves to tomorrow 08:30");
  EXPECT_EQ(reminderFollow(todo(R"({"key":"k","offset":-30})", monday10), "2026-03-02", "10:00", now).kind, "kept");
  EXPECT_EQ(reminderFollow(todo(R"({"key":"k","offset":-30})", monday10), "", "", now).kind, "removed");
  // One day before 1 March 11:00 is 28 February 11:00, already behind `now`.
  auto past = reminderFollow(todo(R"({"key":"k","offset":-1440})", monday10), "2026-03-01", "11:00", now);
  EXPECT_EQ(past.kind, "removed");
  EXPECT_EQ(past.toastSuffix, " \u00b7 reminder removed");
  EXPECT_EQ(past.line, "Reminder will be removed");

  auto stays = reminderFollow(todo(R"({"key":"k","at":"2026-03-05T09:00:00"})", monday10), "2026-03-03", "11:00", now);
  EXPECT_EQ(stays.kind, "stays");
  EXPECT_EQ(stays.toastSuffix, " \u00b7 reminder stays Thu 5. 3. 09:00");
  EXPECT_EQ(stays.line, "Reminder stays Thu 5. 3. 09:00");
  // Moving an at reminder earlier than the day before: its new moment lies in the past.
  EXPECT_EQ(reminderFollow(todo(R"({"key":"k","at":"2026-03-02T09:30:00"})", monday10), "2026-03-01", "10:00", now).kind,
            "removed");
  // A whole-day todo moved by days keeps its reminder's clock.
  auto dayOnly = reminderFollow(*todoViewOf(*rec(R"({"id":"item:t","type":"item","title":"T","task":{"status":"todo","done":null,"day":"2026-03-02"},"reminders":[{"key":"k","at":"2026-03-02T18:00:00"}]})")),
                                "2026-03-04", "", now);
  EXPECT_EQ(dayOnly.at, "2026-03-04T18:00:00");
  EXPECT_EQ(dayOnly.line, "Reminder moves to Wed 4. 3. 18:00");
  EXPECT_EQ(reminderFollow(todo("", monday10), "2026-03-03", "", now).kind, "none");
}

}  // namespace
}  // namespace vemo
