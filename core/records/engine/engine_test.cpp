/*
 * Drives the engine from outside, mostly through a test backend that keeps the state between
 * calls, and compares errors, change lists and revisions. Operations such as `test.set` and
 * `test.body` write whatever they are given, so a refusal in these tests comes from the engine or
 * its guards and not from a careful operation body. Revisions show whether a state was kept: 0
 * after failures, one more for each call that changed something.
 */
#include "core/records/engine/engine.hpp"

#include "core/records/engine/engine_testing.hpp"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing::TestBackend;
using testing::rec;

StatePtr vault() {
  return makeState(std::vector{
      rec(R"({"id":"todo:1","type":"item","slug":"t1","title":"Call Ana","aliases":[],"archived":null,"task":{"status":"todo","done":null},"updated":"2026-01-01T00:00:00","updatedBy":"manual","ids":["todo:old"]})"),
      rec(R"({"id":"person:ana","type":"person","slug":"ana","title":"Ana","tags":[]})"),
      rec(R"({"id":"folder:wiki-topics","type":"folder","slug":"wiki-topics","tree":"wiki","parent":null,"dir":"topics"})"),
  });
}

// Two separate calls are compared with the state each one started from, so changing back is a
// change again. Within one call only the difference between start and end counts.
TEST(Engine, ChangingAFieldAndBackIsNoChange) {
  TestBackend b(vault());
  StatePtr before = b.state();
  ASSERT_TRUE(b.run("test.set", R"({"id":"todo:1","fields":{"title":"X"}})"));
  StatePtr afterEdit = b.state();
  auto back = b.run("test.set", R"({"id":"todo:1","fields":{"title":"Call Ana","updated":"2026-01-01T00:00:00","updatedBy":"manual"},"toast":"Saved"})");
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->changes.empty());  // stamps differ from the edited record
  // Within one call: edit and edit back.
  TestBackend c(vault());
  StatePtr s0 = c.state();
  // Its own registry, because the flipping operation exists for this test alone.
  OpRegistry ops = testing::testOps();
  testing::addOp(ops, testing::opNamed("test.flip", "Flip", [](ExecContext& ctx, const boost::json::object&) -> ExecResult {
                auto a = ctx.patch("todo:1", FieldEdit().put("title", "Other"));
                if (!a) return a.error();
                // The first patch stamped the record, so the old stamps are restored by hand, and
                // the false keeps this patch from stamping again.
                auto z = ctx.patch("todo:1", FieldEdit().put("title", "Call Ana").put("updated", "2026-01-01T00:00:00").put("updatedBy", "manual"), false);
                if (!z) return z.error();
                return OpOutcome{Toast{"Flipped", true, std::nullopt}, std::nullopt, {}};
              }));
  // The empty arguments become JSON null, which `execOp` accepts and passes to the body as an
  // empty object.
  OpCall call{"t", "test.flip", {}, "2026-03-14T09:00:00", {"kalo", std::nullopt}};
  auto out = execOp(s0, call, OpEnv{call.at, call.actor, nullptr, ops});
  ASSERT_TRUE(out);
  // Two patches were made, yet the net list is empty. That alone makes the result not undoable,
  // although the toast asked for undo.
  EXPECT_TRUE(out->result.changes.empty());
  EXPECT_FALSE(out->result.undoable);
  // With no net change the incoming state is handed back without a new revision.
  EXPECT_EQ(out->state, s0);
  ASSERT_TRUE(out->result.toast);
  EXPECT_FALSE(out->result.toast->undo);  // nothing to undo
  EXPECT_EQ(before->rev(), 0);
  EXPECT_EQ(afterEdit->rev(), 1);
}

// One backend serves all the cases, because a failed call must leave it as it was; the revision at
// the end confirms that for the whole run.
TEST(Engine, CallFailuresAndContextMessages) {
  TestBackend b(vault());
  struct Case {
    const char* op;
    const char* args;
    OpError error;
  };
  const Case cases[] = {
      {"no.such", "{}", OpError::invalid("Unknown op no.such")},
      {"test.set", "[1]", OpError::invalid("Op arguments must be an object")},
      {"test.set", R"({"id":"todo:none","fields":{}})", OpError::notFound("Record not found")},
      {"todo.toggle", R"({"id":"person:ana"})", OpError::notFound("item not found")},
      {"test.create", R"({"record":{"id":"todo:1","type":"item"}})", OpError::invalid("todo:1 already exists")},
      {"test.create", R"({"record":{"id":"todo:old","type":"item"}})", OpError::invalid("todo:old already exists")},
      {"undo", R"({"txId":"never"})", OpError::notFound("Undo is no longer available")},
      {"redo", R"({})", OpError::notFound("Undo is no longer available")},
  };
  for (const auto& c : cases) {
    auto r = b.run(c.op, c.args);
    ASSERT_FALSE(r) << c.op << " " << c.args;
    EXPECT_EQ(r.error(), c.error) << c.op << " " << c.args;
  }
  EXPECT_EQ(b.state()->rev(), 0);
}

// The given `created` value "x" must be replaced by the time of the call. The record is compared
// as text, so the order of its fields is checked along with their values.
TEST(Engine, CreateStampsAndResultShape) {
  TestBackend b(vault());
  auto r = b.run("test.create", R"({"record":{"id":"note:n","type":"item","created":"x","title":"N","body":{"folder":null}},"body":"hello","toast":"Created"})",
                 "kalo", "2026-03-14T10:00:00");
  ASSERT_TRUE(r);
  EXPECT_EQ(boost::json::serialize(b.get("note:n")->fields()),
            R"({"aliases":[],"archived":null,"id":"note:n","type":"item","created":"2026-03-14T10:00:00","title":"N","body":{"folder":null},)"
            R"("updated":"2026-03-14T10:00:00","createdBy":"kalo@mac","updatedBy":"kalo@mac"})");
  // The record and its body are separate changes, with the record first.
  ASSERT_EQ(r->changes.size(), 2u);
  EXPECT_EQ(r->changes[0].kind, PatchKind::rec);
  EXPECT_EQ(r->changes[1].kind, PatchKind::body);
  EXPECT_TRUE(r->undoable);
  EXPECT_TRUE(r->toast->undo);
  ASSERT_EQ(r->activity.size(), 1u);
  EXPECT_EQ(boost::json::serialize(activityToJson(r->activity[0])),
            R"({"verb":"created","subject":"note:n","text":"Created","tx":"tx1","at":"2026-03-14T10:00:00","actor":"kalo@mac"})");
  // Two changes still make a single revision.
  EXPECT_EQ(b.state()->rev(), 1);
}

// The owner without a device is written as `@mac`, the command line gets a slash and another
// device an at sign. For a rule the device is left out.
TEST(Engine, ActorStrings) {
  struct Case {
    Actor actor;
    std::string_view text;
  };
  for (const auto& c : {Case{{"kalo", std::nullopt}, "kalo@mac"}, Case{{"kalo", "cli"}, "kalo/cli"},
                        Case{{"kalo", "laptop"}, "kalo@laptop"}, Case{{"rule", "laptop"}, "rule"},
                        Case{{"agent/wiki", std::nullopt}, "agent/wiki"}}) {
    EXPECT_EQ(actorString(c.actor), c.text);
  }
}

TEST(Engine, AliasesInArgumentsResolveToTheirRecord) {
  TestBackend b(vault());
  auto r = b.run("todo.toggle", R"({"id":"todo:old"})");
  ASSERT_TRUE(r);
  // The change names the real record, which shows that the alias was replaced before the body ran.
  EXPECT_EQ(r->changes[0].id, "todo:1");
}

// `add` returns an error or nothing, so false means the operation was accepted. The bodies can be
// null because none is run.
TEST(Engine, RegistryRefusesADuplicateName) {
  OpRegistry r;
  EXPECT_FALSE(r.add(testing::opNamed("x.y", "X", nullptr)));
  auto again = r.add(testing::opNamed("x.y", "Other", nullptr));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->message, "op x.y defined twice");
  OpRegistry engine;
  registerEngineOps(engine);
  EXPECT_NE(engine.find("undo"), nullptr);
  EXPECT_EQ(engine.find("view.bulk")->label, "Change several");
}

TEST(WikiGuard, OwnerCannotWriteWikiTextButCanCreatePeople) {
  struct Case {
    const char* op;
    const char* args;
    const char* who;
    std::optional<std::string> message;
  };
  const std::string wikiRefusal = "Wiki text is written by the wiki agent. Write a note instead.";
  // A new person may come with a body because the record is created in the same call, while the
  // same kind of text on the existing person is refused. A changed title is no wiki text, so the
  // owner may set it and the agent may not. The person has no body, so the agent's `seeded` change
  // isn't wiki text either; it passes because it touches nothing beyond that flag and the stamps.
  const Case cases[] = {
      {"test.create", R"({"record":{"id":"topic:t","type":"topic","slug":"t"}})", "kalo", wikiRefusal},
      {"test.create", R"({"record":{"id":"folder:w","type":"folder","slug":"w","tree":"wiki"}})", "kalo", wikiRefusal},
      {"test.create", R"({"record":{"id":"folder:n","type":"folder","slug":"n","tree":"notes"}})", "kalo", std::nullopt},
      {"test.create", R"({"record":{"id":"person:bo","type":"person","slug":"bo"},"body":"Met at work"})", "kalo", std::nullopt},
      {"test.body", R"({"id":"person:ana","text":"New text"})", "kalo", wikiRefusal},
      {"test.set", R"({"id":"person:ana","fields":{"title":"Ana N."}})", "kalo", std::nullopt},
      {"test.set", R"({"id":"folder:wiki-topics","fields":{"dir":"t"}})", "kalo", wikiRefusal},
      {"test.delete", R"({"id":"person:ana"})", "kalo", std::nullopt},
      {"test.body", R"({"id":"person:ana","text":"Generated"})", "agent/wiki", std::nullopt},
      {"test.set", R"({"id":"person:ana","fields":{"seeded":true}})", "agent/wiki", std::nullopt},
      {"test.set", R"({"id":"person:ana","fields":{"title":"Renamed"}})", "agent/wiki",
       "The wiki agent writes only the wiki, not person:ana"},
      {"test.set", R"({"id":"todo:1","fields":{"title":"X"}})", "agent/wiki",
       "The wiki agent writes only the wiki, not todo:1"},
  };
  for (const auto& c : cases) {
    // Several cases succeed and change the vault, so each gets a new one.
    TestBackend b(vault());
    auto r = b.run(c.op, c.args, c.who);
    if (c.message) {
      ASSERT_FALSE(r) << c.args;
      EXPECT_EQ(r.error(), OpError::forbidden(*c.message)) << c.args;
    } else {
      EXPECT_TRUE(r) << c.args << ": " << r.error().message;
    }
  }
}

// The calls build on each other: the owner's text leaves the note unmarked, a rule's text marks
// it, and a later replacement of the body facet can't remove the mark.
TEST(OutsideNotes, MarkedWhenSomeoneElseWritesAndNeverDropped) {
  TestBackend b(makeState(std::vector{
      rec(R"({"id":"note:a","type":"item","slug":"a","title":"A","body":{"folder":null},"updated":"u"})"),
  }));
  ASSERT_TRUE(b.run("test.body", R"({"id":"note:a","text":"by me"})"));
  EXPECT_EQ(b.get("note:a")->field("body")->as_object().if_contains("outside"), nullptr);
  ASSERT_TRUE(b.run("test.body", R"({"id":"note:a","text":"by a rule"})", "rule"));
  EXPECT_EQ(b.get("note:a")->field("body")->at("outside"), true);
  EXPECT_EQ(b.get("note:a")->stringField("updated"), "u");  // the mark does not stamp
  // The new facet comes without `outside`. The guard finds the mark on the earlier version of the
  // record and sets it again, whoever makes the call.
  ASSERT_TRUE(b.run("test.set", R"({"id":"note:a","fields":{"body":{"folder":null}}})"));
  EXPECT_EQ(b.get("note:a")->field("body")->at("outside"), true);
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

TEST(Engine, ChangedRecordsKeepTheirInvariants) {
  struct Case {
    const char* op;
    const char* args;
    OpError error;
  };
  // `test.set` would store all of these, so the refusals come from the check on changed records.
  // In the first case removing `task` leaves the item without any of the parts it needs. The
  // second and third errors also name the field at fault.
  const Case cases[] = {
      {"test.set", R"({"id":"todo:1","fields":{"links":{}},"remove":["task"]})",
       OpError::invalid("todo:1 needs a body, task, time or reminder; remove it with item.delete")},
      {"test.set", R"({"id":"todo:1","fields":{"title":""}})", OpError::invalid("An item needs a title", "title")},
      {"test.set", R"({"id":"person:ana","fields":{"address":"passport no. AB 1234567"}})",
       OpError::invalid("ID numbers aren't stored in Atrium", "address")},
  };
  for (const auto& c : cases) {
    // The smallest records that meet the rules, so each refusal is due to the one edit in its
    // case.
    testing::TestBackend b(makeState(std::vector{
        testing::rec(R"({"id":"todo:1","type":"item","slug":"t1","title":"T","task":{"status":"todo","done":null}})"),
        testing::rec(R"({"id":"person:ana","type":"person","slug":"ana","title":"Ana","tags":[]})"),
    }));
    auto r = b.run(c.op, c.args);
    ASSERT_FALSE(r) << c.args;
    EXPECT_EQ(r.error(), c.error) << c.args;
  }
}

}  // namespace
}  // namespace vemo
