/*
 * Runs the session through open, prepare, commit, discard and close on one handwritten document,
 * using the test operations in place of the application's. Each test opens a session of its own,
 * takes the bytes or state as a yardstick, and compares them after each step. Together they pin
 * down that untouched records keep their bytes, that refused or dropped writes leave no trace, and
 * that undo reaches back through the journal.
 */
#include "core/vault/vault_session.hpp"

#include "core/records/engine/engine_testing.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

// A stored document written by hand: odd spacing and number forms that a re-serialiser would
// change, so unchanged records must travel as the exact bytes they arrived with.
constexpr std::string_view kDocument = R"({"version":2,"recs":[
 {"id": "todo:1", "type": "item", "slug": "t1", "title": "Call Ana", "aliases": [], "archived": null,
  "created": "2026-01-01T00:00:00", "updated": "2026-01-01T00:00:00", "createdBy": "manual",
  "updatedBy": "manual", "task": {"status": "todo", "done": null, "duration": 3.0E1}},
 {"id": "todo:2", "type": "item", "slug": "t2", "title": "Caf\u00e9", "aliases": [], "archived": null,
  "created": "2026-01-01T00:00:00", "updated": "2026-01-01T00:00:00", "createdBy": "manual",
  "updatedBy": "manual", "task": {"status": "todo", "done": null}}
], "bodies": [["todo:2", "Notes \u2013 here"]], "activity": [{"verb":"created","subject":"todo:1"}],
"meta": {"schemaVersion": 4, "rev": 7, "writes": 3, "other": true}, "prefs": {"theme": "dark"}, "extra": [1]})";

// `args` is JSON text, and the time and actor are fixed so that results repeat. A second commit in
// the same session needs its own `tx`, or it would replace the journal entry stored under `tx1`.
OpCall call(std::string op, std::string_view args, std::string tx = "tx1") {
  return OpCall{std::move(tx), std::move(op), boost::json::parse(args), "2026-03-14T09:00:00", Actor{"kalo", "mac"}};
}

TEST(VaultSession, PrepareCommitKeepsUntouchedBytes) {
  auto session = VaultSession::open(kDocument);
  ASSERT_TRUE(session) << session.error().message;
  OpRegistry ops = testing::testOps();
  EXPECT_EQ(session->state()->rev(), 7);

  const Prepared& p = session->prepare(call("todo.toggle", R"({"id":"todo:2"})"), false, &ops);
  ASSERT_TRUE(p.outcome.applied());
  ASSERT_TRUE(p.writes);
  // Copied because `p` refers into the pending write, which `commit` destroys; the copy is
  // compared after that.
  std::string doc = p.document;
  // todo:1 is copied byte for byte; todo:2 is written anew.
  EXPECT_NE(doc.find(R"({"id": "todo:1", "type": "item")"), std::string::npos);
  EXPECT_NE(doc.find(R"("duration": 3.0E1}})"), std::string::npos);
  auto parsed = boost::json::parse(doc).as_object();
  EXPECT_EQ(parsed.at("recs").at(1).at("task").at("status"), "done");
  // `rev` goes from 7 to 8 and `writes` from 3 to 4. Comparing the text also shows that both are
  // assigned in place, with `other` still last.
  EXPECT_EQ(boost::json::serialize(parsed.at("meta")), R"({"schemaVersion":4,"rev":8,"writes":4,"other":true})");
  EXPECT_EQ(parsed.at("activity").as_array().size(), 1u);  // the test toggle logs nothing
  EXPECT_EQ(parsed.at("extra"), boost::json::parse("[1]"));
  EXPECT_EQ(parsed.at("bodies").at(0).at(1), "Notes – here");
  std::vector<std::string> keys;
  for (const auto& m : parsed) keys.emplace_back(m.key());
  // The unknown member `extra` must survive, and in its old position.
  EXPECT_EQ(keys, (std::vector<std::string>{"version", "recs", "bodies", "activity", "meta", "prefs", "extra"}));

  EXPECT_EQ(session->state()->rev(), 7);  // nothing adopted before commit
  ASSERT_TRUE(session->commit());
  EXPECT_EQ(session->state()->rev(), 8);
  // `document()` serialises afresh from the adopted state and members, so equal bytes show that
  // `commit` took over both.
  EXPECT_EQ(session->document(), doc);
  EXPECT_NE(session->journal("tx1"), nullptr);

  // Undo through the session's journal; a creation logs an activity line.
  const Prepared& u = session->prepare(call("undo", R"({"txId":"tx1"})", "tx2"), false, &ops);
  ASSERT_TRUE(u.outcome.applied());
  ASSERT_TRUE(session->commit());
  EXPECT_EQ(session->state()->record("todo:2")->field("task")->at("status"), "todo");
  auto activity = boost::json::parse(session->document()).at("activity").as_array();
  // One stored line plus the one that undo adds.
  ASSERT_EQ(activity.size(), 2u);
  EXPECT_EQ(activity[1].at("verb"), "undid");
}

TEST(VaultSession, DiscardAndRejectionsChangeNothing) {
  auto session = VaultSession::open(kDocument);
  ASSERT_TRUE(session);
  OpRegistry ops = testing::testOps();
  std::string before = session->document();
  StatePtr state = session->state();

  ASSERT_TRUE(session->prepare(call("todo.toggle", R"({"id":"todo:1"})"), false, &ops).writes);
  session->discard();
  // False shows that `discard` left nothing waiting.
  EXPECT_FALSE(session->commit());
  EXPECT_EQ(session->state(), state);
  EXPECT_EQ(session->journal("tx1"), nullptr);

  // The whole error is compared, so each case pins more than the message text.
  struct Case {
    OpCall c;
    bool crossDevice;
    OpError error;
  };
  const Case cases[] = {
      // The document check refuses what the item schema forbids.
      {call("test.set", R"({"id":"todo:1","fields":{"task":{"status":"done","done":null}}})"), false,
       OpError::invalid("Invalid record: task.status: status done must match done")},
      {call("test.body", R"({"id":"todo:9","text":"orphan"})"), false, OpError::invalid("Invalid body")},
      {call("todo.toggle", R"({"id":"todo:1"})"), true, OpError::forbidden("Cross-device operations are unavailable")},
      {call("todo.toggle", R"({"id":"todo:404"})"), false, OpError::notFound("item not found")},
  };
  // The cases share one session on purpose: a trace left by any of them would show in the document
  // comparison after the loop. The third call would be valid on this device, so the cross-device
  // flag alone causes its refusal.
  for (const auto& c : cases) {
    const Prepared& p = session->prepare(c.c, c.crossDevice, &ops);
    ASSERT_FALSE(p.outcome.applied()) << c.error.message;
    EXPECT_EQ(*p.outcome.error, c.error);
    EXPECT_FALSE(session->commit());
  }
  EXPECT_EQ(session->document(), before);

  // A call that changes nothing applies, writes nothing and is journalled.
  const Prepared& none = session->prepare(call("test.body", R"({"id":"todo:2","text":"Notes – here"})", "tx9"), false, &ops);
  // The given text equals the stored body once its escape is decoded, so there is no change to
  // write.
  ASSERT_TRUE(none.outcome.applied());
  EXPECT_FALSE(none.writes);
  // `commit` succeeds although `writes` is false; it adopts the journal entry and leaves the
  // document alone.
  ASSERT_TRUE(session->commit());
  EXPECT_EQ(session->state(), state);
  EXPECT_NE(session->journal("tx9"), nullptr);

  session->close();
  const Prepared& locked = session->prepare(call("todo.toggle", R"({"id":"todo:1"})"), false, &ops);
  EXPECT_EQ(*locked.outcome.error, (OpError{"locked", "Vault is locked", {}, {}}));
  // Closing empties the journal, including the entry just seen.
  EXPECT_EQ(session->journal("tx9"), nullptr);
}

TEST(VaultSession, OpenRefusesABadDocumentAndStartsNewVaults) {
  auto bad = VaultSession::open(R"({"version":1})");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "Invalid Atrium vault");
  VaultSession fresh = VaultSession::openNew();
  // The count of baseline records; it must be updated when that set changes.
  EXPECT_EQ(fresh.state()->recs().size(), 16u);
  EXPECT_EQ(fresh.state()->rev(), 0);
  // The bytes are a temporary that is gone after this statement, so the later `document()` call
  // works only if the session owns its record text.
  auto reopened = VaultSession::open(fresh.document());
  ASSERT_TRUE(reopened) << reopened.error().message;
  EXPECT_EQ(reopened->document(), fresh.document());
}

TEST(VaultSession, MemberWritesKeepStateAndJournal) {
  auto session = VaultSession::open(kDocument);
  ASSERT_TRUE(session) << session.error().message;
  OpRegistry ops = testing::testOps();
  session->prepare(call("todo.toggle", R"({"id":"todo:2"})"), false, &ops);
  ASSERT_TRUE(session->commit());
  StatePtr before = session->state();

  boost::json::object prefs{{"theme", "light"}, {"deviceName", "desk"}};
  // `backupAt` is new to `meta`, while `rev` repeats the value the toggle has already produced.
  boost::json::object meta{{"backupAt", "2026-03-14T09:00:00"}, {"rev", 8}};
  const Prepared& p = session->prepareMembers(&prefs, meta);
  ASSERT_TRUE(p.writes);
  auto parsed = boost::json::parse(p.document).as_object();
  // `prefs` is replaced as a whole, whereas `meta` below is merged: its old keys keep their
  // places, `backupAt` lands at the end, and `writes` stays at 4.
  EXPECT_EQ(boost::json::serialize(parsed.at("prefs")), R"({"theme":"light","deviceName":"desk"})");
  EXPECT_EQ(boost::json::serialize(parsed.at("meta")),
            R"({"schemaVersion":4,"rev":8,"writes":4,"other":true,"backupAt":"2026-03-14T09:00:00"})");
  EXPECT_NE(p.document.find(R"("duration": 3.0E1}})"), std::string::npos);  // records copied as stored
  std::string written = p.document;

  // Not adopted until committed; afterwards the state is the same value and undo still works.
  EXPECT_EQ(boost::json::parse(session->document()).at("prefs").at("theme"), "dark");
  ASSERT_TRUE(session->commit());
  EXPECT_EQ(session->state(), before);
  EXPECT_EQ(session->document(), written);
  // The member write in between must not have cost the journal its `tx1` entry.
  EXPECT_TRUE(session->prepare(call("undo", R"({"txId":"tx1"})", "tx2"), false, &ops).outcome.applied());
  session->discard();

  // A member that fails the document check is refused and changes nothing.
  boost::json::object badMeta{{"schemaVersion", "four"}};
  const Prepared& bad = session->prepareMembers(nullptr, badMeta);
  EXPECT_FALSE(bad.writes);
  // Tests `error` instead of `applied()`, which is false for a successful member write too.
  ASSERT_TRUE(bad.outcome.error);
  EXPECT_FALSE(session->commit());
  EXPECT_EQ(session->document(), written);

  session->close();
  // The closed check comes first, so neither argument is looked at.
  const Prepared& locked = session->prepareMembers(&prefs, {});
  ASSERT_TRUE(locked.outcome.error);
  EXPECT_EQ(locked.outcome.error->message, "Vault is locked");
}

}  // namespace
}  // namespace vemo
