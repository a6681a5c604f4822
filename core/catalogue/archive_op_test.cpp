/*
 * Runs the archive operation through a test backend and checks the reply as well as the stored
 * state. One test archives the same page twice, the other tries records that must be refused.
 */
#include "core/catalogue/archive_op.hpp"

#include "core/catalogue/catalogue_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing::AppBackend;

TEST(PageArchive, ArchivesOnceThenChangesNothing) {
  AppBackend b({R"({"id":"note:ideas","type":"item","slug":"ideas","title":"Ideas","body":{"folder":"folder:notes-ideas"}})"});
  auto first = b.run("page.archive", R"({"id":"note:ideas"})");
  ASSERT_TRUE(first.ok()) << first.error().message;
  EXPECT_EQ(first->toast->text, "Archived Ideas");
  EXPECT_TRUE(first->undoable);
  EXPECT_EQ(b.field("note:ideas", "archived"), R"("2026-03-04T09:00:00")");

  const StatePtr archived = b.state();
  // Runs a day later, so a second stamp would show up as a change. The state must equal the one
  // kept after the first run.
  auto again = b.run("page.archive", R"({"id":"note:ideas"})", "kalo", "2026-03-05T09:00:00");
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again->changes.empty());
  EXPECT_FALSE(again->toast);
  EXPECT_EQ(b.state(), archived);
}

// The event has a time but no body, so it does not count as a page. The owner's page gets its own
// "forbidden" code.
TEST(PageArchive, Refusals) {
  AppBackend b({R"({"id":"event:e","type":"item","slug":"e","title":"E",
                    "time":{"start":"2026-03-04","end":"2026-03-05","allDay":true,"source":"atrium"}})"});
  auto event = b.run("page.archive", R"({"id":"event:e"})");
  ASSERT_FALSE(event.ok());
  EXPECT_EQ(event.error().message, "Only pages can be archived");
  auto me = b.run("page.archive", R"({"id":"person:me"})");
  ASSERT_FALSE(me.ok());
  EXPECT_EQ(me.error().code, "forbidden");
  EXPECT_EQ(me.error().message, "This is you. It can't be archived.");
}

}  // namespace
}  // namespace vemo
