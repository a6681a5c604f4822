/*
 * Runs `delete` through the application's registry and looks at what is left in the state: the
 * record, its body and the contents of a bound folder. The refusals, the route offered afterwards
 * and undo are checked on small fixtures. The project fixture also ties the impact count to what
 * the deletion then does, since both start from the same bound folder.
 */
#include "core/catalogue/delete_op.hpp"

#include "core/catalogue/catalogue_testing.hpp"
#include "core/catalogue/impact_of.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing::AppBackend;

// The source `google` is what gets this event refused; kLunch below has the source `atrium` and
// can be deleted.
constexpr const char* kFeedEvent =
    R"({"id":"event:feed","type":"item","slug":"feed","title":"Standup",
        "time":{"start":"2026-03-04T10:00:00","end":"2026-03-04T10:15:00","allDay":false,"source":"google"}})";
// An event and a note in one record: the `body` facet puts it in a folder and decides its route
// after deletion.
constexpr const char* kLunch =
    R"({"id":"event:lunch","type":"item","slug":"lunch","title":"Lunch",
        "time":{"start":"2026-03-04T12:00:00","end":"2026-03-04T13:00:00","allDay":false,"source":"atrium"},
        "body":{"folder":"folder:notes-meetings"}})";

TEST(Delete, RefusalsChangeNothing) {
  AppBackend b({kFeedEvent,
                R"({"id":"todo:feed","type":"item","slug":"tf","title":"Prep","task":{"status":"todo","done":null},
                    "time":{"start":"2026-03-04","end":"2026-03-05","allDay":true,"source":"ical"}})"});
  const StatePtr before = b.state();
  struct Case {
    const char* id;
    const char* code;
    const char* message;
  } cases[] = {
      {"event:feed", "forbidden", "Events from Google Calendar are changed there."},
      {"todo:feed", "forbidden", "Events from Google Calendar are changed there. Remove the todo or the note on its own."},
      {"person:me", "forbidden", "This is you. It can't be deleted."},
      {"settings:main", "forbidden", "Settings can't be deleted."},
      {"folder:notes-ideas", "invalid", "Use folder.delete for folders"},
      {"event:gone", "not-found", "Record not found"},
  };
  for (const auto& c : cases) {
    auto r = b.run("delete", std::string(R"({"id":")") + c.id + R"("})");
    ASSERT_FALSE(r.ok()) << c.id;
    EXPECT_EQ(r.error().code, c.code) << c.id;
    EXPECT_EQ(r.error().message, c.message) << c.id;
  }
  // The backend takes a new state only after a success, so finding the same state pointer shows
  // that none of the refused calls went through.
  EXPECT_EQ(b.state(), before);
}

// The body text is stored beside the record under the same id, so each has to be checked after the
// deletion and again after the undo.
TEST(Delete, RemovesANoteBodyWithItsEventAndUndoRestoresBoth) {
  AppBackend b({kLunch}, {{"event:lunch", "# Lunch\n\nBring the contract."}});
  auto done = b.run("delete", R"({"id":"event:lunch"})");
  ASSERT_TRUE(done.ok()) << done.error().message;
  EXPECT_FALSE(b.get("event:lunch"));
  EXPECT_EQ(b.state()->body("event:lunch"), nullptr);
  EXPECT_EQ(done->toast->text, "Deleted Lunch");
  EXPECT_TRUE(done->toast->undo);
  // The type is `item`, which leads to the notes only because the record has a `body`.
  EXPECT_EQ(done->nav, "#/notes");
  EXPECT_EQ(done->activity.at(0).verb, "deleted");
  EXPECT_EQ(done->activity.at(0).text, "Deleted Lunch");

  ASSERT_TRUE(b.undo(*done).ok());
  ASSERT_TRUE(b.get("event:lunch"));
  ASSERT_NE(b.state()->body("event:lunch"), nullptr);
  EXPECT_EQ(*b.state()->body("event:lunch"), "# Lunch\n\nBring the contract.");
}

// A person leads to the people list. The plain event has no `body`, so there is no list to go to
// and the route stays empty.
TEST(Delete, RoutesAfterwardsByType) {
  AppBackend b({R"({"id":"person:ana","type":"person","slug":"ana","title":"Ana","folder":"folder:wiki-people","handle":"ana","tags":[]})",
                R"({"id":"event:plain","type":"item","slug":"p","title":"Plain",
                    "time":{"start":"2026-03-04","end":"2026-03-05","allDay":true,"source":"atrium"}})"});
  EXPECT_EQ(b.run("delete", R"({"id":"person:ana"})")->nav, "#/people");
  EXPECT_EQ(b.run("delete", R"({"id":"event:plain"})")->nav, std::nullopt);
}

// A project with a bound notes folder holding one note and one sub-folder.
AppBackend projectWithNotes() {
  return AppBackend({
      R"({"id":"project:garden","type":"project","slug":"garden","title":"Garden","folder":"folder:wiki-projects",
          "tag":"garden","status":"Active"})",
      R"({"id":"folder:garden","type":"folder","slug":"garden","title":"Garden","tree":"notes",
          "parent":"folder:notes-projects","dir":"garden","locked":false,"bind":"project:garden"})",
      R"({"id":"folder:seeds","type":"folder","slug":"seeds","title":"Seeds","tree":"notes",
          "parent":"folder:garden","dir":"seeds","locked":false})",
      R"({"id":"note:beds","type":"item","slug":"beds","title":"Beds","body":{"folder":"folder:garden"}})",
      R"({"id":"todo:dig","type":"item","slug":"dig","title":"Dig","task":{"status":"todo","done":null},
          "links":{"project":"project:garden"}})",
  });
}

// Each block builds its own backend, because the first deletion changes the same records that the
// second one needs.
TEST(Delete, MovesTheBoundFolderContentsUpOrUnbindsIt) {
  {
    AppBackend b = projectWithNotes();
    const DeleteImpact impact = impactOf(*b.state(), "project:garden");
    EXPECT_EQ(impact.todos, std::vector<std::string>{"todo:dig"});
    EXPECT_EQ(impact.notes, 1);
    EXPECT_EQ(impact.total, 1);
    auto done = b.run("delete", R"({"id":"project:garden","notes":"move"})");
    ASSERT_TRUE(done.ok()) << done.error().message;
    EXPECT_EQ(done->nav, "#/wiki");
    EXPECT_FALSE(b.get("folder:garden"));
    // The folder of a note is inside its `body` and that of a sub-folder is its `parent`, so the
    // two moves are checked in different fields. Both end at the parent of the deleted folder.
    EXPECT_EQ(b.field("note:beds", "body"), R"({"folder":"folder:notes-projects"})");
    EXPECT_EQ(b.field("folder:seeds", "parent"), R"("folder:notes-projects")");
  }
  {
    AppBackend b = projectWithNotes();
    ASSERT_TRUE(b.run("delete", R"({"id":"project:garden"})").ok());
    // Without `notes` the folder survives with its contents in place; only the tie to the deleted
    // project goes.
    EXPECT_EQ(b.field("folder:garden", "bind"), "absent");
    EXPECT_EQ(b.field("note:beds", "body"), R"({"folder":"folder:garden"})");
  }
}

}  // namespace
}  // namespace vemo
