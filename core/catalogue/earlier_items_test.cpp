/*
 * Builds a state directly from records and bodies, without running operations, and checks how each
 * record shape comes out of the list.
 */
#include "core/catalogue/earlier_items.hpp"

#include "core/catalogue/catalogue_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing::record;

// Four records go in and three come out: the event has neither task nor body. The item with both
// must appear once, with its task and note together.
TEST(EarlierItems, ListsTasksAndNotesOfEveryShapeEachOnce) {
  std::vector<RecordPtr> records = {
      record(R"({"id":"item:both","type":"item","slug":"both","title":"Plans",
                 "task":{"status":"done","done":"2026-02-01T10:00:00","day":"2026-02-01","deadline":"2026-02-03"},
                 "body":{"title":"Garden plans","slug":"garden"}})"),
      record(R"({"id":"item:event","type":"item","slug":"e","title":"Lunch",
                 "time":{"start":"2026-02-03T12:00:00","end":"2026-02-03T13:00:00"}})"),
      record(R"({"id":"note:old","type":"note","slug":"old","title":"Old note","folder":"folder:notes"})"),
      record(R"({"id":"todo:old","type":"todo","slug":"t","text":"Call Ana","done":null,"day":"2026-03-02"})"),
  };
  const std::vector<std::pair<std::string, std::string>> bodies = {{"item:both", "# Garden"}, {"note:old", "kept"}};
  StatePtr state = makeState(records, bodies);
  auto items = earlierItems(*state);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(earlierItemCount(*state), 3u);
  EXPECT_EQ(items[0].id, "item:both");
  // The title inside `body` wins over the record's own title, "Plans".
  EXPECT_EQ(items[0].title, "Garden plans");
  ASSERT_TRUE(items[0].task && items[0].note);
  EXPECT_TRUE(items[0].task->done);
  EXPECT_EQ(items[0].task->deadline, "2026-02-03");
  EXPECT_EQ(*items[0].note, "# Garden");
  EXPECT_EQ(items[1].id, "note:old");
  EXPECT_EQ(*items[1].note, "kept");
  // An old note has no task at all, which differs from a task that isn't done.
  EXPECT_FALSE(items[1].task);
  EXPECT_EQ(items[2].title, "Call Ana");
  EXPECT_FALSE(items[2].task->done);
  EXPECT_EQ(items[2].task->day, "2026-03-02");
  EXPECT_EQ(items[2].task->deadline, "");
}

}  // namespace
}  // namespace vemo
