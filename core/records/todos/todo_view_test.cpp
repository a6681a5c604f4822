#include "core/records/todos/todo_view.hpp"

#include "core/records/todos/rank.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

RecordPtr rec(const char* json) { return makeRecord(boost::json::parse(json).as_object()); }

// The stored slug "x" gives way to the one from the id, and the 45 minutes between start and end
// win over the task's own 20. Only the first reminder counts: its offset and `fired` are kept, its
// key and label dropped.
TEST(TodoView, FlattensFacets) {
  auto item = rec(R"({"id":"todo:01abc","type":"item","slug":"x","title":"Pay rent","aliases":[],"archived":null,
      "task":{"status":"doing","done":null,"rank":"a1","duration":20,"repeat":"weekly"},
      "time":{"start":"2026-03-02T10:00:00","end":"2026-03-02T10:45:00","allDay":false,"source":"atrium"},
      "links":{"place":"place:flat","project":"project:p","people":["person:a"]},
      "reminders":[{"key":"r1","offset":-15,"fired":"2026-03-02T09:45:00","label":"x"},{"key":"r2","at":"2026-03-01T09:00:00"}],
      "body":{"folder":"folder:x"}})");
  auto view = todoViewOf(*item);
  ASSERT_TRUE(view);
  EXPECT_EQ(boost::json::serialize(view->json()),
            R"({"id":"todo:01abc","slug":"01abc","aliases":[],"archived":null,"type":"todo","title":null,)"
            R"("text":"Pay rent","done":null,"status":"doing","rank":"a1","repeat":"weekly","day":"2026-03-02",)"
            R"("time":"10:00","duration":45,"reminder":{"offset":-15},"fired":"2026-03-02T09:45:00",)"
            R"("project":"project:p","context":"place:flat","people":["person:a"]})");
  EXPECT_EQ(projectOf(*view), "project:p");
  EXPECT_EQ(effectiveStatus(*view), "doing");
}

// An all-day start sets the day, 2026-01-05 over the task's 2026-01-09, but gives neither a clock
// time nor a duration.
TEST(TodoView, DayAndDurationWithoutAClock) {
  auto allDay = todoViewOf(*rec(R"({"id":"item:1","type":"item","title":"A","task":{"status":"waiting","done":"2026-01-01T10:00:00","day":"2026-01-09"},
      "time":{"start":"2026-01-05","end":"2026-01-06","allDay":true}})"));
  EXPECT_EQ(allDay->day(), "2026-01-05");
  EXPECT_EQ(allDay->time(), "");
  EXPECT_FALSE(allDay->duration());  // the task has none
  // The stored status is "waiting"; the completion time outranks it.
  EXPECT_EQ(effectiveStatus(*allDay), "done");

  auto plain = todoViewOf(*rec(R"({"id":"item:2","type":"item","title":"B","task":{"status":"odd","done":null,"day":"2026-01-09","duration":30},
      "links":{"project":"project:x"},"reminders":[{"key":"k","at":"2026-01-09T08:00:00","accept":false}]})"));
  EXPECT_EQ(plain->day(), "2026-01-09");
  EXPECT_EQ(plain->duration(), 30);
  EXPECT_EQ(effectiveStatus(*plain), "todo");
  // With no place linked, the project stands in as the context.
  EXPECT_EQ(plain->context(), "project:x");
  EXPECT_EQ(projectOf(*plain), "project:x");
  EXPECT_EQ(plain->reminderAt(), "2026-01-09T08:00:00");
  EXPECT_EQ(boost::json::serialize(plain->json().at("accept")), "false");
  EXPECT_FALSE(todoViewOf(*rec(R"({"id":"item:3","type":"item","title":"C","time":{"start":"2026-01-01"}})")));
}

TEST(TodoView, CachedPerState) {
  std::vector<RecordPtr> list = {rec(R"({"id":"item:1","type":"item","title":"A","task":{"status":"todo","done":null}})"),
                                 rec(R"({"id":"item:2","type":"item","title":"B","time":{"start":"2026-01-01"}})")};
  StatePtr s = makeState(list);
  EXPECT_EQ(todoViews(*s).list.size(), 1u);
  // Compares addresses, not contents: once the list exists, a lookup returns the list's own entry.
  EXPECT_EQ(todoView(*s, "item:1"), &todoViews(*s).list[0]);
  EXPECT_EQ(todoView(*s, "item:2"), nullptr);
  EXPECT_TRUE(s->memoized("todos:views"));

  // On a state whose list nobody asked for, one todo is looked up without building every view:
  // an edit must not cost the whole vault.
  StatePtr fresh = makeState(list);
  ASSERT_NE(todoView(*fresh, "item:1"), nullptr);
  EXPECT_EQ(todoView(*fresh, "item:1")->text(), "A");
  EXPECT_EQ(todoView(*fresh, "item:1"), todoView(*fresh, "item:1"));
  EXPECT_EQ(todoView(*fresh, "item:2"), nullptr);
  EXPECT_EQ(todoView(*fresh, "item:9"), nullptr);
  // Comes after the hits and the misses, so it covers both: neither may leave the full list
  // behind.
  EXPECT_FALSE(fresh->memoized("todos:views"));
}

TEST(Rank, Validity) {
  struct Case {
    std::string rank;
    bool valid;
  };
  // The first letter sets how many digits must follow: "a0" and "Z0" need one, "b00" two. Beyond
  // those a rank may not end in "0", so "a00" fails and "a0V" passes. "A" with 26 zeros is refused
  // while a final "1" makes it valid, and 64 characters is the longest accepted.
  const std::vector<Case> cases = {
      {"a0", true},           {"a0V", true},          {"a00", false},   {"a", false},
      {"b00", true},          {"b0", false},          {"Z0", true},     {"Y0", false},
      {"z" + std::string(26, '0'), true},             {"A" + std::string(26, '0'), false},
      {"A" + std::string(25, '0') + "1", true},       {"0a", false},    {"", false},
      {"a0-", false},         {"a" + std::string(63, '1'), true},       {"a" + std::string(64, '1'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isValidRank(c.rank), c.valid) << c.rank;
}

TEST(Rank, DefaultRankFromTheId) {
  // The id's part after the colon is padded with zeros or cut to 26 characters, with "-" and "_"
  // turned into "0". The closing "V" keeps the rank from ending in a zero.
  EXPECT_EQ(defaultRank("todo:01kd-x_y"), "a001kd0x0y" + std::string(18, '0') + "V");
  EXPECT_EQ(defaultRank("todo:" + std::string(30, 'b')), "a0" + std::string(26, 'b') + "V");
  EXPECT_TRUE(isValidRank(defaultRank("todo:01kd-x_y")));
  auto view = todoViewOf(*rec(R"({"id":"todo:q","type":"item","title":"A","task":{"status":"todo","done":null,"rank":"b12"}})"));
  EXPECT_EQ(rankOf(*view), "b12");
}

}  // namespace
}  // namespace vemo
