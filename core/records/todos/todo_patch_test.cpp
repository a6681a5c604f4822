#include "core/records/todos/todo_patch.hpp"

#include "core/records/todos/todo_repeat.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

namespace json = boost::json;

RecordPtr rec(const char* text) { return makeRecord(json::parse(text).as_object()); }
json::object obj(const char* text) { return json::parse(text).as_object(); }

// Shows only the fields to set; removals need their own check on `remove`. The edit must be ok, as
// nothing here tests it.
std::string setOf(const OrError<FieldEdit>& edit) { return json::serialize(edit->set); }

TEST(TodoPatch, ScheduleMovesBetweenTaskAndTime) {
  auto item = rec(R"({"id":"todo:1","type":"item","title":"A","task":{"status":"todo","done":null,"day":"2026-03-01","rank":"a1"}})");
  // The day leaves the task and becomes part of the start: 09:30 plus 45 minutes ends at 10:15.
  // The source is written because the item had no time before.
  auto timed = todoPatch(*item, obj(R"({"day":"2026-03-02","time":"09:30","duration":45})"));
  ASSERT_TRUE(timed.ok());
  EXPECT_EQ(setOf(timed),
            R"({"task":{"status":"todo","done":null,"rank":"a1","duration":45},)"
            R"("time":{"start":"2026-03-02T09:30:00","end":"2026-03-02T10:15:00","allDay":false,"source":"atrium"}})");

  auto event = rec(R"({"id":"todo:2","type":"item","title":"A","task":{"status":"todo","done":null},
      "time":{"start":"2026-03-01T10:00:00","end":"2026-03-01T11:30:00","allDay":false,"source":"atrium","calendar":"c"}})");
  // Only the day is given. The clock comes from the view and the 90 minutes from the stored event,
  // so the end stays 11:30, and the calendar is kept.
  auto moved = todoPatch(*event, obj(R"({"day":"2026-03-05"})"));
  EXPECT_EQ(json::serialize(moved->set.at("time")),
            R"({"start":"2026-03-05T10:00:00","end":"2026-03-05T11:30:00","allDay":false,"source":"atrium","calendar":"c"})");

  // Clearing the clock removes the event, but its day, read from the old start, moves into the
  // task.
  auto unplanned = todoPatch(*event, obj(R"({"time":null})"));
  EXPECT_EQ(unplanned->remove, std::vector<std::string>{"time"});
  EXPECT_EQ(json::serialize(unplanned->set.at("task")), R"({"status":"todo","done":null,"day":"2026-03-01"})");
}

TEST(TodoPatch, FeedEventsRefuseScheduleChanges) {
  auto feed = rec(R"({"id":"todo:1","type":"item","title":"A","task":{"status":"todo","done":null},
      "time":{"start":"2026-03-01T10:00:00","end":"2026-03-01T11:00:00","allDay":false,"source":"google"}})");
  auto refused = todoPatch(*feed, obj(R"({"time":"12:00"})"));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), OpError::forbidden("This event comes from Google Calendar. Change it there."));
  EXPECT_TRUE(todoPatch(*feed, obj(R"({"text":"B","done":"2026-03-01T12:00:00"})")).ok());
}

TEST(TodoPatch, StatusTextAndLinks) {
  auto item = rec(R"({"id":"todo:1","type":"item","title":"A","task":{"status":"waiting","done":null,"day":"2026-03-01"},
      "links":{"people":["person:a"],"project":"project:p","about":"item:x","aboutAt":3}})");
  // The done stamp overrides the stored "waiting", and links are absent from the set because no
  // link key was touched.
  EXPECT_EQ(setOf(todoPatch(*item, obj(R"({"text":"B","done":"2026-03-02T10:00:00"})"))),
            R"({"title":"B","task":{"status":"done","done":"2026-03-02T10:00:00","day":"2026-03-01"}})");
  // A place context is stored beside the project. `aboutAt` is not carried by the view, so the
  // rebuilt links do not have it.
  EXPECT_EQ(setOf(todoPatch(*item, obj(R"({"context":"place:home"})"))),
            R"({"links":{"people":["person:a"],"project":"project:p","place":"place:home","about":"item:x"}})");
  // The null project is outranked by the project named as context.
  EXPECT_EQ(setOf(todoPatch(*item, obj(R"({"context":"project:q","project":null})"))),
            R"({"links":{"people":["person:a"],"project":"project:q","about":"item:x"}})");
  // An empty people list counts as no link, which leaves nothing to write and removes the field.
  auto cleared = todoPatch(*item, obj(R"({"people":[],"project":null,"context":null,"about":null})"));
  EXPECT_EQ(cleared->remove, std::vector<std::string>{"links"});
}

TEST(TodoPatch, FirstReminderReplaced) {
  auto item = rec(R"({"id":"todo:1","type":"item","title":"A","task":{"status":"todo","done":null},
      "reminders":[{"key":"k1","offset":-60,"from":"deadline","label":"L","by":"agent","fired":"2026-01-01T09:00:00","handled":"x"},{"key":"k2","at":"2026-01-02T09:00:00"}]})");
  // An offset replacing an offset keeps `from`; the null clears `fired`, and `handled` is not
  // among the members carried over. The second entry stays as it was.
  EXPECT_EQ(json::serialize(todoPatch(*item, obj(R"({"reminder":{"offset":-15},"fired":null})"))->set.at("reminders")),
            R"([{"key":"k1","offset":-15,"from":"deadline","label":"L","by":"agent"},{"key":"k2","at":"2026-01-02T09:00:00"}])");
  // An absolute time has nothing to count from, so `from` goes. `fired` was not in the change and
  // stays, and a false `accept` is still written.
  EXPECT_EQ(json::serialize(todoPatch(*item, obj(R"({"reminder":{"at":"2026-01-03T09:00:00"},"accept":false})"))->set.at("reminders")),
            R"([{"key":"k1","at":"2026-01-03T09:00:00","label":"L","by":"agent","fired":"2026-01-01T09:00:00","accept":false},{"key":"k2","at":"2026-01-02T09:00:00"}])");
  EXPECT_EQ(json::serialize(todoPatch(*item, obj(R"({"reminder":null})"))->set.at("reminders")),
            R"([{"key":"k2","at":"2026-01-02T09:00:00"}])");
  auto single = rec(R"({"id":"todo:2","type":"item","title":"A","task":{"status":"todo","done":null},"reminders":[{"key":"k1","offset":0}]})");
  EXPECT_EQ(todoPatch(*single, obj(R"({"reminder":null})"))->remove, std::vector<std::string>{"reminders"});
  // With no old entry to take a key from, the new one gets "r1".
  auto none = rec(R"({"id":"todo:3","type":"item","title":"A","task":{"status":"todo","done":null}})");
  EXPECT_EQ(json::serialize(todoPatch(*none, obj(R"({"reminder":{"offset":-5}})"))->set.at("reminders")),
            R"([{"key":"r1","offset":-5}])");
}

StatePtr stateOf(std::initializer_list<const char*> records) {
  std::vector<RecordPtr> list;
  for (const char* r : records) list.push_back(rec(r));
  return makeState(list);
}

std::string next(const StatePtr& s, std::string_view id, std::string_view nextId = "todo:next") {
  auto fields = nextOccurrence(*s, *todoView(*s, id), nextId, "2026-03-04");
  EXPECT_TRUE(fields.ok());
  return fields.value() ? json::serialize(*fields.value()) : "none";
}

TEST(NextOccurrence, Days) {
  EXPECT_EQ(nextRepeatDay("2026-01-31", "monthly"), "2026-02-28");
  // A leap day plus twelve months lands on 28 February, and an unknown repeat moves one day.
  EXPECT_EQ(nextRepeatDay("2024-02-29", "yearly"), "2025-02-28");
  EXPECT_EQ(nextRepeatDay("2026-12-31", "daily"), "2027-01-01");
  EXPECT_EQ(nextRepeatDay("2026-03-01", "fortnightly"), "2026-03-02");
}

TEST(NextOccurrence, WeeklyWithoutADayAndMonthlyOnTheLastDay) {
  StatePtr s = stateOf({
      R"({"id":"todo:w","type":"item","title":"Water plants","task":{"status":"done","done":"2026-03-04T10:00:00","repeat":"weekly"}})",
      R"({"id":"todo:m","type":"item","title":"Rent","task":{"status":"todo","done":null,"day":"2026-01-31","repeat":"monthly","rank":"b01"},
          "links":{"place":"place:flat","project":"project:p","people":["person:a"]}})",
      R"({"id":"todo:once","type":"item","title":"Once","task":{"status":"todo","done":null}})",
  });
  // No day is stored, so today, 2026-03-04, moves seven days to 2026-03-11. No rank is stored
  // either, so `rankOf` supplies one.
  EXPECT_EQ(next(s, "todo:w"),
            R"({"id":"todo:next","type":"item","slug":"next","title":"Water plants",)"
            R"("task":{"status":"todo","done":null,"rank":"a0w)" + std::string(25, '0') + R"(V","day":"2026-03-11","repeat":"weekly"}})");
  EXPECT_EQ(next(s, "todo:m"),
            R"({"id":"todo:next","type":"item","slug":"next","title":"Rent",)"
            R"("task":{"status":"todo","done":null,"rank":"b01","day":"2026-02-28","repeat":"monthly"},)"
            R"("links":{"people":["person:a"],"project":"project:p","place":"place:flat"}})");
  EXPECT_EQ(next(s, "todo:once"), "none");
  EXPECT_EQ(next(s, "todo:m", "todo:w"), "none");  // that id is taken: nothing new
  EXPECT_EQ(next(s, "todo:m", ""), "none");
}

TEST(NextOccurrence, RemindersTimeAndAbout) {
  StatePtr s = stateOf({
      R"({"id":"todo:abs","type":"item","title":"A","task":{"status":"todo","done":null,"day":"2026-03-02","repeat":"daily"},
          "reminders":[{"key":"k","at":"2026-03-02T08:00:00"}]})",
      R"({"id":"todo:off","type":"item","title":"B","task":{"status":"todo","done":null,"repeat":"daily","rank":"a1"},
          "reminders":[{"key":"k7","offset":-30,"from":"deadline","fired":"2026-03-04T08:00:00"}],"links":{"about":"person:x"}})",
      R"({"id":"todo:ev","type":"item","title":"C","task":{"status":"todo","done":null,"repeat":"weekly","rank":"a1"},"body":{"folder":"f"},
          "time":{"start":"2026-03-02T10:00:00","end":"2026-03-02T11:00:00","allDay":false,"source":"atrium"},"links":{"about":"item:same"}})",
      R"({"id":"item:same","type":"item","title":"C","body":{"folder":"f"}})",
      R"({"id":"person:x","type":"person","title":"Xena"})",
  });
  EXPECT_EQ(next(s, "todo:abs").find("reminders"), std::string::npos);
  EXPECT_EQ(next(s, "todo:off"),
            R"({"id":"todo:next","type":"item","slug":"next","title":"B","task":{"status":"todo","done":null,"rank":"a1","day":"2026-03-05","repeat":"daily"},)"
            R"("reminders":[{"key":"k7","offset":-30,"from":"deadline"}],"links":{"about":"person:x"}})");
  // A timed todo keeps its clock on the new day; the subject carries its own title, so the
  // next occurrence is about the completed todo's note.
  EXPECT_EQ(next(s, "todo:ev"),
            R"({"id":"todo:next","type":"item","slug":"next","title":"C","task":{"status":"todo","done":null,"rank":"a1","repeat":"weekly"},)"
            R"("time":{"start":"2026-03-09T10:00:00","end":"2026-03-09T11:00:00","allDay":false,"source":"atrium"},"links":{"about":"todo:ev"}})");
}

}  // namespace
}  // namespace vemo
