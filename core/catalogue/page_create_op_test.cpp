/*
 * Runs `page.create` end to end on a backend with the standard folders, adding records only where
 * a test needs a clash or a link target. Successful runs are checked in the stored record and in
 * the outcome (toast, route and activity), failed ones by their error. The ids are given in the
 * arguments, so each test can look its new records up directly.
 */
#include "core/catalogue/page_create_op.hpp"

#include "core/catalogue/catalogue_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing::AppBackend;

// The spaces around and inside the title are tidied before anything is derived from it, so the
// title, slug, route and toast agree on "Ana Novak". No folder is given, so the home folder of
// people is used.
TEST(PageCreate, APersonGetsHandleTagsFolderAndRoute) {
  AppBackend b;
  auto done = b.run("page.create", R"({"type":"person","id":"person:an","title":"  Ana   Novak "})");
  ASSERT_TRUE(done.ok()) << done.error().message;
  auto ana = b.get("person:an");
  ASSERT_TRUE(ana);
  EXPECT_EQ(ana->stringField("title"), "Ana Novak");
  EXPECT_EQ(ana->stringField("slug"), "ana-novak");
  EXPECT_EQ(ana->stringField("folder"), "folder:wiki-people");
  EXPECT_EQ(ana->stringField("handle"), "ana");
  EXPECT_EQ(b.field("person:an", "tags"), "[]");
  EXPECT_EQ(done->toast->text, "Created Ana Novak");
  EXPECT_EQ(done->nav, "#/people/ana-novak");
  EXPECT_EQ(done->activity.at(0).text, "Created Ana Novak");
}

// The organization's handle "Ana" differs from "ana" only in case and still counts as taken, so
// the person gets "ana-2".
TEST(PageCreate, HandlesAndSlugsStayUnique) {
  AppBackend b({R"({"id":"org:ana","type":"org","slug":"ana-novak","title":"ANA d.o.o.","folder":"folder:wiki-people-organizations","handle":"Ana"})"});
  ASSERT_TRUE(b.run("page.create", R"({"type":"person","id":"person:an","title":"Ana Novak"})").ok());
  EXPECT_EQ(b.get("person:an")->stringField("handle"), "ana-2");
  EXPECT_EQ(b.get("person:an")->stringField("slug"), "ana-novak-2");  // people and orgs share slugs
}

// Titles clash across types and regardless of case and accents: "ana novák" meets a note called
// "Ana Novak". The message shows the existing title, while the hint builds on the one typed.
TEST(PageCreate, APersonNamedLikeANoteIsADuplicate) {
  AppBackend b({R"({"id":"note:a","type":"item","slug":"a","title":"Ana Novak","body":{"folder":"folder:notes-ideas"}})"});
  auto r = b.run("page.create", R"({"type":"person","id":"person:an","title":"ana novák"})");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, "duplicate-title");
  EXPECT_EQ(r.error().message, "A note called Ana Novak exists");
  EXPECT_EQ(r.error().field, "title");
  EXPECT_EQ(r.error().hint, "ana novák \u00b7 People");
}

// Each case is valid up to the check it names, so the expected message also pins the order of the
// checks. The blank title has already passed the folder check, and the project without
// `boundFolderId` has passed type, id, folder and title.
TEST(PageCreate, Refusals) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {R"({"type":"event","id":"event:x","title":"X"})", "event is not a page type"},
      {R"({"type":"person","id":"org:x","title":"X"})", "Bad id"},
      {R"({"type":"person","id":"person:x","title":"X","folder":"folder:notes-ideas"})", "Wiki pages stay in the Wiki."},
      {R"({"type":"note","id":"note:x","title":"X","folder":"folder:wiki-topics"})", "Notes stay in Notes."},
      {R"({"type":"person","id":"person:x","title":"X","folder":"folder:wiki-topics"})", "People live in People."},
      {R"({"type":"org","id":"org:x","title":"X","folder":"folder:wiki-people"})",
       "Organizations live in People \u203a Organizations."},
      {R"({"type":"topic","id":"topic:x","title":"X","folder":"folder:wiki-people-organizations"})",
       "Wiki pages go in Business, Places, Topics or your own folders."},
      {R"({"type":"person","id":"person:x","title":"   "})", "Name can't be empty"},
      {R"({"type":"project","id":"project:x","title":"Roof"})", "boundFolderId required"},
  };
  AppBackend b;
  for (const auto& c : cases) {
    auto r = b.run("page.create", c.args);
    ASSERT_FALSE(r.ok()) << c.args;
    EXPECT_EQ(r.error().message, c.message) << c.args;
  }
}

// Covers each way a prop can end up: stored in a tidied form, moved to a contact list, or left out
// because it is reserved, blank or unknown to the type.
TEST(PageCreate, APersonsPropsAreCoercedByTheirFields) {
  AppBackend b({R"({"id":"org:acme","type":"org","slug":"acme","title":"Acme","folder":"folder:wiki-people-organizations","handle":"acme"})"});
  auto done = b.run("page.create", R"({"type":"person","id":"person:an","title":"Ana Novak","props":{
      "email":" ana@example.com ","birthday":"--03-14","tags":"family, friends, Family","rate":"45,50",
      "org":"org:acme","channel":"viber","role":"  ","lastTouch":"","handle":"zzz","nonsense":"x"}})");
  ASSERT_TRUE(done.ok()) << done.error().message;
  EXPECT_EQ(b.field("person:an", "emails"), R"([{"value":"ana@example.com","pref":true}])");
  EXPECT_EQ(b.field("person:an", "birthday"), R"("--03-14")");
  // "Family" repeats "family" apart from its case, so only the first spelling is kept.
  EXPECT_EQ(b.field("person:an", "tags"), R"(["family","friends"])");
  // The comma is read as the decimal mark and the amount is stored in hundredths: "45,50" becomes
  // 4550.
  EXPECT_EQ(b.field("person:an", "rate"), "4550");
  EXPECT_EQ(b.field("person:an", "org"), R"("org:acme")");
  // The stored value takes the listed spelling, not the one typed.
  EXPECT_EQ(b.field("person:an", "channel"), R"("Viber")");
  EXPECT_EQ(b.get("person:an")->stringField("handle"), "ana");  // reserved: made from the title
  // Each is absent for its own reason: `role` and `lastTouch` come out empty, `nonsense` isn't a
  // field of people, and `email` was stored under `emails`.
  for (const char* dropped : {"role", "lastTouch", "nonsense", "email"}) {
    EXPECT_EQ(b.get("person:an")->field(dropped), nullptr) << dropped;
  }
}

// The two `org` cases differ in kind: a missing record gives "not-found", while an existing record
// of another type gives "invalid".
TEST(PageCreate, AnUnreadablePropCreatesNothing) {
  struct Case {
    const char* props;
    const char* code;
    const char* message;
    const char* field;
  } cases[] = {
      {R"({"birthday":"someday"})", "invalid", "someday isn't a date", "birthday"},
      {R"({"email":"ana"})", "invalid", "Type an address like ana@example.com", "email"},
      {R"({"org":"org:gone"})", "not-found", "org:gone not found", "org"},
      {R"({"org":"folder:wiki-people"})", "invalid", "Only organizations can be linked here", "org"},
  };
  AppBackend b;
  for (const auto& c : cases) {
    auto r = b.run("page.create", std::string(R"({"type":"person","id":"person:an","title":"Ana","props":)") + c.props + "}");
    ASSERT_FALSE(r.ok()) << c.props;
    EXPECT_EQ(r.error().code, c.code) << c.props;
    EXPECT_EQ(r.error().message, c.message) << c.props;
    EXPECT_EQ(r.error().field, c.field) << c.props;
    // The cases share one backend and one id, so a page left behind by a failed run would also get
    // in the way of the next case.
    EXPECT_FALSE(b.get("person:an")) << c.props;
  }
}

// Without a given folder the note lands in the inbox. The event arrives as a prop but is stored as
// an `about` link.
TEST(PageCreate, ANoteAboutAnEvent) {
  AppBackend b({R"({"id":"event:e","type":"item","slug":"e","title":"Viewing",
                    "time":{"start":"2026-03-04","end":"2026-03-05","allDay":true,"source":"atrium"}})"});
  auto done = b.run("page.create", R"({"type":"note","id":"note:n","title":"Viewing notes","props":{"event":"event:e"},"date":"2026-03-04"})");
  ASSERT_TRUE(done.ok()) << done.error().message;
  EXPECT_EQ(b.field("note:n", "type"), R"("item")");
  // This `body` is the facet with the folder and date; the text itself is kept apart and read
  // through `state()->body`.
  EXPECT_EQ(b.field("note:n", "body"), R"({"folder":"folder:notes-inbox","date":"2026-03-04"})");
  EXPECT_EQ(b.field("note:n", "links"), R"({"about":"event:e"})");
  EXPECT_EQ(*b.state()->body("note:n"), "# Viewing notes\n\n");
  EXPECT_EQ(done->nav, "#/notes/viewing-notes");
}

// One call makes two records, the project in the wiki tree and its folder in the notes tree, tied
// together by `bind`.
TEST(PageCreate, AProjectGetsABoundNotesFolder) {
  AppBackend b;
  auto done = b.run("page.create", R"({"type":"project","id":"project:r","title":"Roof","boundFolderId":"folder:r",
                                       "props":{"repo":"  git/roof ","folder":"folder:x"}})");
  ASSERT_TRUE(done.ok()) << done.error().message;
  EXPECT_EQ(done->toast->text, "Created project Roof");
  EXPECT_EQ(b.field("project:r", "repo"), R"("git/roof")");
  // The `folder` prop is reserved, so "folder:x" is ignored and the project stays in its home
  // folder.
  EXPECT_EQ(b.field("project:r", "folder"), R"("folder:wiki-projects")");
  EXPECT_EQ(b.field("folder:r", "bind"), R"("project:r")");
  EXPECT_EQ(b.field("folder:r", "parent"), R"("folder:notes-projects")");
  EXPECT_EQ(b.field("folder:r", "tree"), R"("notes")");
}

}  // namespace
}  // namespace vemo
