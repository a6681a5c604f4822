/*
 * Runs `link.set` against a small prepared vault and checks the stored links, the reported changes
 * and the refusals. `linkVault` builds a fresh backend, the tests send JSON arguments through
 * `run`, and `field` gives a stored key back as JSON text, or "absent" when the record lacks it.
 * Links are compared as text, so the order of the keys inside them is part of what is expected.
 */
#include "core/catalogue/link_set_op.hpp"

#include "core/catalogue/catalogue_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing::AppBackend;

AppBackend linkVault() {
  return AppBackend({
      R"({"id":"person:ana","type":"person","slug":"ana","title":"Ana","folder":"folder:wiki-people","handle":"ana",
          "tags":[],"ids":["person:ana-old"]})",
      R"({"id":"person:bo","type":"person","slug":"bo","title":"Bo","folder":"folder:wiki-people","handle":"bo","tags":[]})",
      R"({"id":"place:flat","type":"place","slug":"flat","title":"Flat","folder":"folder:wiki-places","tag":"flat"})",
      R"({"id":"place:barn","type":"place","slug":"barn","title":"Barn","folder":"folder:wiki-places","tag":"barn"})",
      R"({"id":"project:roof","type":"project","slug":"roof","title":"Roof","folder":"folder:wiki-projects","tag":"roof","status":"Active"})",
      R"({"id":"event:e","type":"item","slug":"e","title":"Viewing",
          "time":{"start":"2026-03-04","end":"2026-03-05","allDay":true,"source":"atrium"},"links":{"place":"place:flat"}})",
      R"({"id":"todo:t","type":"item","slug":"t","title":"Fix","task":{"status":"todo","done":null},
          "links":{"project":"project:roof","place":"place:flat"}})",
  });
}

// The event's place is its only link, so taking it away must leave no `links` key at all, not an
// empty object.
TEST(LinkSet, RemovingTheOnlyLinkRemovesLinks) {
  AppBackend b = linkVault();
  auto done = b.run("link.set", R"({"id":"event:e","links":{"place":null}})");
  ASSERT_TRUE(done.ok()) << done.error().message;
  EXPECT_EQ(b.field("event:e", "links"), "absent");
  EXPECT_EQ(done->activity.at(0).text, "Changed links");
  EXPECT_FALSE(done->toast);
}

// The list names Ana three times, twice by her own id and once by the old one, and she is stored
// once, in her first position. The place stays because a key that isn't sent isn't touched.
TEST(LinkSet, PeopleAreStoredOnceUnderTheirOwnIds) {
  AppBackend b = linkVault();
  ASSERT_TRUE(b.run("link.set", R"({"id":"event:e","links":{"people":["person:ana","person:ana-old","person:bo","person:ana"]}})").ok());
  EXPECT_EQ(b.field("event:e", "links"), R"({"place":"place:flat","people":["person:ana","person:bo"]})");
  // The same links again change nothing.
  auto same = b.run("link.set", R"({"id":"event:e","links":{"people":["person:ana","person:bo"]}})");
  ASSERT_TRUE(same.ok());
  EXPECT_TRUE(same->changes.empty());
}

TEST(LinkSet, ContextSetsOrClearsProjectAndPlace) {
  struct Case {
    const char* context;
    const char* links;
  } cases[] = {
      {R"("place:barn")", R"({"project":"project:roof","place":"place:barn"})"},  // had a place: project kept
      {R"(null)", R"({"project":"project:roof"})"},                                // clearing takes the place first
      {R"("project:roof")", R"({"project":"project:roof"})"},                      // a project replaces both
  };
  for (const auto& c : cases) {
    AppBackend b = linkVault();
    // The context is spliced in as raw JSON, which is why the ids in the table carry their own
    // quotes and null has none.
    auto done = b.run("link.set", std::string(R"({"id":"todo:t","context":)") + c.context + "}");
    ASSERT_TRUE(done.ok()) << c.context << ": " << done.error().message;
    EXPECT_EQ(b.field("todo:t", "links"), c.links) << c.context;
  }
  AppBackend b = linkVault();
  // Brings the event to a project without a place, the one starting point the table above can't
  // give.
  ASSERT_TRUE(b.run("link.set", R"({"id":"event:e","links":{"place":null}})").ok());
  ASSERT_TRUE(b.run("link.set", R"({"id":"event:e","links":{"project":"project:roof"}})").ok());
  ASSERT_TRUE(b.run("link.set", R"({"id":"event:e","context":"place:barn"})").ok());
  EXPECT_EQ(b.field("event:e", "links"), R"({"place":"place:barn"})");  // no place before: project cleared
}

// An unknown id and an id of the wrong type fail differently: `person:nobody` isn't found, while
// `place:flat` exists but can't be one of the people.
TEST(LinkSet, Refusals) {
  struct Case {
    const char* args;
    const char* message;
    const char* field;
  } cases[] = {
      {R"({"id":"person:ana","links":{}})", "Ana isn't a todo, event or note", ""},
      {R"({"id":"event:e","links":{"owner":"person:ana"}})", "owner is not a link", "owner"},
      {R"({"id":"event:e","links":{"people":["person:nobody"]}})", "Linked record not found", "people"},
      {R"({"id":"event:e","links":{"people":["place:flat"]}})", "That can't be the people", "people"},
      {R"({"id":"event:e","links":{"project":"place:flat"}})", "That can't be the project", "project"},
      {R"({"id":"event:e","links":{"place":3}})", "place is not a time", "place"},
      {R"({"id":"event:e","links":{"aboutAt":-1}})", "Bad time in the recording", "aboutAt"},
      {R"({"id":"event:e","links":{"about":"person:ana","aboutAt":12}})", "A time only goes with a recording", "aboutAt"},
      {R"({"id":"event:e","links":{"about":"mail:nope"}})", "Linked record not found", "about"},
      {R"({"id":"event:e","context":"person:ana"})", "A context is a project or a place", "context"},
      {R"({"id":"event:e","context":"project:none"})", "Linked record not found", "context"},
  };
  AppBackend b = linkVault();
  for (const auto& c : cases) {
    auto r = b.run("link.set", c.args);
    ASSERT_FALSE(r.ok()) << c.args;
    EXPECT_EQ(r.error().code, "invalid") << c.args;
    EXPECT_EQ(r.error().message, c.message) << c.args;
    EXPECT_EQ(r.error().field, c.field) << c.args;
  }
}

// The vault holds no record for this thread, yet the id is accepted and stored unchanged.
// `mail:nope` in the refusals shows that the prefix alone isn't enough.
TEST(LinkSet, MailThreadsAreKeptAsGiven) {
  AppBackend b = linkVault();
  ASSERT_TRUE(b.run("link.set", R"({"id":"event:e","links":{"about":"mail:t_abcdefgh23456723"}})").ok());
  EXPECT_EQ(b.field("event:e", "links"), R"({"place":"place:flat","about":"mail:t_abcdefgh23456723"})");
}

}  // namespace
}  // namespace vemo
