/*
 * Checks the application's whole registry rather than a registry built for the test, so a
 * definition is seen as callers get it. Two tests compare tables: one with the definitions, one
 * with the arguments after fresh ids are filled in. The other two run operations through an
 * AppBackend and look at the refusals of those that have no body, called by their own name or
 * reached through a rewrite.
 */
#include "core/catalogue/catalogue_ops.hpp"
#include "core/operations/application_ops.hpp"

#include "core/catalogue/catalogue_testing.hpp"
#include "core/catalogue/unavailable_ops.hpp"
#include "core/records/state/id.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>
#include <stdexcept>
#include <vector>

namespace vemo {
namespace {

using testing::AppBackend;

// A changed label, mode, role list or flag fails here until its row is changed too. `ids` lists
// the arguments that get a fresh id when the caller leaves them out; role order counts, since
// whole vectors are compared.
TEST(Catalogue, DefinitionsMatchTheTables) {
  struct Case {
    const char* name;
    const char* label;
    OpMode mode;
    bool undoable;
    std::vector<std::string> roles;
    bool bulk;
    std::vector<std::string> ids;
  } cases[] = {
      {"delete", "Delete", OpMode::online, true, {"web", "cli"}, true, {}},
      {"page.archive", "Archive", OpMode::offline, true, {"web", "cli"}, false, {}},
      {"link.set", "Link", OpMode::offline, true, {"web", "cli", "agent-intake", "import"}, false, {}},
      {"page.create", "Create", OpMode::offline, true, {"web", "cli", "agent-intake", "import", "wiki-intake"}, false,
       {"id", "boundFolderId"}},
      {"people.field.set", "Edit", OpMode::offline, true, {"web", "cli", "agent-intake", "import"}, false, {}},
      {"todo.remind", "Remind", OpMode::offline, true, {"web", "cli", "agent-intake"}, false, {}},
      {"todo.snooze", "Snooze", OpMode::offline, true, {"web", "cli"}, false, {}},
      {"todo.plan", "Plan", OpMode::offline, true, {"web", "cli", "agent-intake"}, true, {}},
      {"manual.apply", "Edited outside Atrium", OpMode::online, false, {"rule"}, false, {}},
      {"note.meeting", "Meeting note", OpMode::offline, true, {"web", "cli"}, false, {"id"}},
  };
  for (const auto& c : cases) {
    const OpDef* def = applicationOps().find(c.name);
    // ASSERT rather than EXPECT, because the lines below dereference `def`.
    ASSERT_NE(def, nullptr) << c.name;
    EXPECT_EQ(def->label, c.label) << c.name;
    EXPECT_EQ(def->mode, c.mode) << c.name;
    EXPECT_EQ(def->undoable, c.undoable) << c.name;
    EXPECT_EQ(def->roles, c.roles) << c.name;
    EXPECT_EQ(def->bulk, c.bulk) << c.name;
    EXPECT_EQ(def->idArgs(), c.ids) << c.name;
  }
  EXPECT_TRUE(applicationOps().find("settings.set")->isProtected);
  EXPECT_TRUE(applicationOps().find("proposal.approve")->isProtected);
}

// Fresh ids take the prefix their operation gives them, fill only what the caller left out,
// and page.create asks for a bound folder's id only where it makes one.
TEST(Catalogue, FreshIdsTakeTheirOperationsPrefixes) {
  // One id uses ten bytes, and thirty equal bytes give the same token whichever ten are taken. So
  // a single TOKEN can stand for each id in the expected text, as long as the time is 0 in both
  // places.
  const std::vector<std::uint8_t> random(30, 7);
  const std::string token = makeId(0, std::span(random).first(10));
  struct Case {
    const char* op;
    const char* args;
    const char* expected;
  } cases[] = {
      {"event.create", R"({"title":"Lunch"})", R"({"title":"Lunch","id":"event:TOKEN"})"},
      {"todo.toggle", R"({"id":"todo:1"})", R"({"id":"todo:1","nextId":"todo:TOKEN"})"},
      {"item.create", R"({})", R"({"id":"TOKEN"})"},
      {"page.create", R"({"type":"person"})", R"({"type":"person","id":"person:TOKEN"})"},
      {"page.create", R"({"type":"place","id":"place:mine"})",
       R"({"type":"place","id":"place:mine","boundFolderId":"folder:TOKEN"})"},
      {"delete", R"({"id":"todo:1"})", R"({"id":"todo:1"})"},
  };
  for (const auto& c : cases) {
    std::string expected = c.expected;
    // The search restarts at the beginning after each replacement, so it ends only because the
    // token doesn't itself contain the word TOKEN.
    for (auto at = expected.find("TOKEN"); at != std::string::npos; at = expected.find("TOKEN")) {
      expected.replace(at, 5, token);
    }
    const OpDef* def = applicationOps().find(c.op);
    ASSERT_NE(def, nullptr) << c.op;
    const auto filled = withFreshIds(*def, boost::json::parse(c.args).as_object(), 0, random);
    EXPECT_EQ(boost::json::serialize(filled), expected) << c.op;
  }
  // With no arguments page.create has two ids to provide for, `id` and `boundFolderId`. That takes
  // 20 bytes, so 19 is one too few and must throw rather than give a weaker id.
  EXPECT_THROW(withFreshIds(*applicationOps().find("page.create"), {}, 0, std::span(random).first(19)),
               std::invalid_argument);
}

// Every registered operation answers any arguments with a result or an OpError, never a
// crash; the ones without a body here always refuse, naming their label.
TEST(Catalogue, EveryOperationAnswersAndTheUnavailableOnesRefuse) {
  // An operation that gains a body has to be added here or to the prefixes below, or the test goes
  // on expecting a refusal from it.
  const std::set<std::string> withBody = {
      "delete", "page.archive", "link.set", "page.create", "people.field.set", "todo.remind", "todo.snooze",
      "todo.accept", "todo.toggle", "undo", "redo", "view.bulk", "view.bulkOnline"};
  for (const OpDef* def : applicationOps().all()) {
    // The first set lacks every argument, the second has commonly used names filled in, so a
    // refusal can't be just a complaint about a missing argument.
    for (const char* args : {"{}", R"({"id":"todo:t","key":"x","value":1,"txId":"none","steps":[]})"}) {
      // A new backend for each run keeps the changes of one operation from reaching the next.
      AppBackend b({R"({"id":"todo:t","type":"item","slug":"t","title":"T","task":{"status":"todo","done":null}})"});
      auto r = b.run(def->name, args);
      const bool bodyHere = withBody.contains(def->name) || def->name.starts_with("reminder.") ||
                            def->name.starts_with("event.") || def->name.starts_with("calendar.") ||
                            def->name.starts_with("time.") || def->name == "google.calendar.remove" ||
                            def->name == "migration.import";
      // For an operation with a body, returning from `run` at all is the check; its result may be
      // a success or an error.
      if (bodyHere) continue;
      ASSERT_FALSE(r.ok()) << def->name;
      EXPECT_EQ(r.error().code, "invalid") << def->name;
      EXPECT_EQ(r.error().message, unavailableMessage(def->label)) << def->name;
    }
  }
}

// `prop.set` with the key `day` becomes the operation labelled Plan, so the refusal names Plan and
// not the name that was called.
TEST(Catalogue, UnavailableOperationsReachedByRewritingRefuseToo) {
  AppBackend b({R"({"id":"todo:t","type":"item","slug":"t","title":"T","task":{"status":"todo","done":null}})"});
  auto r = b.run("prop.set", R"({"id":"todo:t","key":"day","value":"2026-03-05"})");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "Plan is unavailable in this local app");
}

}  // namespace
}  // namespace vemo
