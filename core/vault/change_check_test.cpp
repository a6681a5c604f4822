// The check of what a call changed against the whole document check, over documents and edits:
// it may vouch only for a new document the whole check passes, and the session's answer (its
// prepared document, or its refusal and message) must be the whole check's answer.
#include "core/vault/change_check.hpp"

#include "core/records/document/baseline.hpp"
#include "core/records/engine/engine.hpp"
#include "core/records/engine/engine_testing.hpp"
#include "core/vault/bench_vault.hpp"
#include "core/vault/envelope_document.hpp"
#include "core/vault/vault_session.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo {
namespace {

namespace json = boost::json;

// Two records every document holds, `item:t` with a body: the edits below aim at them.
const json::object kTargets[] = {
    json::parse(R"({"id":"item:t","type":"item","slug":"t","title":"Call Ana","aliases":[],"archived":null,
      "created":"2026-01-01T00:00:00","updated":"2026-01-01T00:00:00","createdBy":"manual","updatedBy":"manual",
      "task":{"status":"todo","done":null}})").as_object(),
    json::parse(R"({"id":"item:u","type":"item","slug":"u","title":"Lunch","aliases":[],"archived":null,
      "created":"2026-01-01T00:00:00","updated":"2026-01-01T00:00:00","createdBy":"manual","updatedBy":"manual",
      "time":{"start":"2026-03-14T12:00","end":"2026-03-14T13:00","allDay":false,"source":"atrium"},
      "plumeBuffer":{"before":10,"after":0}})").as_object(),
};

// `document` with the targets added (the last `drop` records removed first, to stay in bounds).
std::string withTargets(std::string_view document, std::size_t drop = 0) {
  json::object doc = json::parse(document).as_object();
  auto& recs = doc["recs"].as_array();
  // Only records are dropped, not bodies: if a note were among them, its body would be left
  // without a record and the document refused. `drop` must not exceed the number of records, as
  // the subtraction would wrap around.
  recs.resize(recs.size() - drop);
  for (const auto& t : kTargets) recs.push_back(t);
  // `item:u` gets no body, so the edits can cover both a record that has one and a record that has
  // none.
  doc["bodies"].as_array().push_back(json::array{"item:t", "Agenda"});
  return json::serialize(doc);
}

std::string baselineDocument() {
  // A vault with the baseline records and nothing else; withTargets relies on `recs` and `bodies`
  // both being arrays here.
  json::array recs;
  for (auto& r : newVault()) recs.push_back(std::move(r));
  return json::serialize(json::object{{"version", 2},
                                      {"recs", std::move(recs)},
                                      {"bodies", json::array()},
                                      {"activity", json::array()},
                                      {"meta", {{"schemaVersion", 4}}},
                                      {"prefs", json::object()}});
}

// The document of a state as a session writes it, for the whole check.
std::string documentOf(const VaultState& state) {
  // Records and bodies are taken from the state as they are, even when an edit has broken them.
  // Activity and preferences are left empty, so a refusal can only come from what the edit touched
  // or from the fixed frame.
  json::array recs;
  state.recs().forEach([&](std::string_view, const RecordPtr& r) { recs.push_back(r->fields()); });
  json::array bodies;
  state.bodies().forEach([&](std::string_view id, const BodyPtr& b) { bodies.push_back(json::array{json::string(id), json::string(b->text)}); });
  return json::serialize(json::object{{"version", 2},
                                      {"recs", std::move(recs)},
                                      {"bodies", std::move(bodies)},
                                      {"activity", json::array()},
                                      {"meta", {{"schemaVersion", 4}}},
                                      {"prefs", json::object()}});
}

OpCall call(std::string op, const json::value& args) {
  // The time and actor are fixed, so applying the same call twice, once directly and once through
  // the session, starts from the same input.
  return OpCall{"tx-check", std::move(op), args, "2026-03-14T09:00:00", Actor{"kalo", "mac"}};
}

json::value set(std::string_view id, std::string_view fields, std::string_view remove = "[]") {
  // Both texts are parsed as JSON, and a malformed one throws, so a typing slip in the table does
  // not pass as an edit.
  return json::object{{"id", id}, {"fields", json::parse(fields)}, {"remove", json::parse(remove)}};
}

// Takes text only; the edit that removes a body passes null and is therefore written out in the
// table.
json::value body(std::string_view id, std::string text) { return json::object{{"id", id}, {"text", std::move(text)}}; }

json::value created(std::string_view fields) {
  // The record is stored under "item:new" whatever its own `id` says, so the two must agree for
  // the change to be vouched for.
  return json::object{{"id", "item:new"}, {"record", json::parse(fields)}};
}

json::value bulk(std::vector<json::value> steps) {
  // The steps keep their order and make up one call, so their changes are judged together.
  json::array list;
  for (auto& s : steps) list.push_back(std::move(s));
  return json::object{{"steps", std::move(list)}, {"label", "Both"}};
}

json::value step(std::string_view op, json::value args) { return json::object{{"op", op}, {"args", std::move(args)}}; }

// 500000 characters in more bytes: the limit counts code points.
std::string characters(std::size_t n, std::string_view each = "é") {
  // `n` counts repeats, which equal code points only while `each` is a single one. The default
  // takes two bytes, so 500000 repeats make 1000000 bytes.
  std::string out;
  out.reserve(n * each.size());
  for (std::size_t i = 0; i < n; ++i) out += each;
  return out;
}

// A false `vouches` does not claim that the edit breaks the document; the test asks the whole
// check for that separately.
struct Edit {
  std::string name;
  OpCall call;
  bool vouches;  // the changes alone decide (else the whole check is asked)
};

// Its `id` is the one created() stores it under, and it leaves out members the targets have, such
// as `aliases` and `created`.
const std::string kNewRecord =
    R"({"id":"item:new","type":"item","slug":"new","title":"New","task":{"status":"todo","done":null}})";

std::vector<Edit> edits() {
  // The two long bodies are chosen against a limit in bytes: the accepted one has 1000000 bytes
  // and the refused one only 500001, so counting bytes would get the pair the wrong way round. The
  // edits that give a record another id are not vouched for because the id no longer matches the
  // one it is stored under.
  return {
      {"a toggle", call("todo.toggle", json::object{{"id", "item:t"}}), true},
      {"a new title", call("test.set", set("item:t", R"({"title":"Call Ana again"})")), true},
      {"a field the schema forbids", call("test.set", set("item:t", R"({"task":{"status":"todo","done":null,"rank":5}})")), false},
      {"aliases that are not a list", call("test.set", set("item:u", R"({"aliases":"none"})")), false},
      {"no slug", call("test.set", set("item:t", "{}", R"(["slug"])")), false},
      {"a valid buffer", call("test.set", set("item:u", R"({"plumeBuffer":{"before":15,"after":5}})")), true},
      {"a broken buffer", call("test.set", set("item:u", R"({"plumeBuffer":{"before":-5}})")), false},
      // The whole vault's rules: ids once, bodies belonging to records.
      {"an id another record holds", call("test.set", set("item:u", R"({"id":"item:t"})")), false},
      {"an id of its own, leaving its body behind", call("test.set", set("item:t", R"({"id":"item:moved"})")), false},
      {"an id that is not text", call("test.set", set("item:u", R"({"id":5})")), false},
      {"a removal with its body", call("test.delete", json::object{{"id", "item:t"}}), true},
      {"a removal", call("test.delete", json::object{{"id", "item:u"}}), true},
      {"a body", call("test.body", body("item:u", "Menu")), true},
      {"a body at its longest", call("test.body", body("item:u", characters(500000))), true},
      {"a body one character too long", call("test.body", body("item:u", characters(500001, "a"))), false},
      {"a body of no record", call("test.body", body("item:none", "orphan")), false},
      {"a body removed", call("test.body", json::object{{"id", "item:t"}, {"text", nullptr}}), true},
      {"a new record", call("test.create", created(kNewRecord)), true},
      {"a new record with its body", call("test.create", json::object{{"id", "item:new"}, {"record", json::parse(kNewRecord)}, {"body", "Notes"}}), true},
      {"a new record without a type", call("test.create", created(R"({"id":"item:new","slug":"new","title":"New"})")), false},
      // Two bad records: the whole check's message names the first in document order.
      {"two bad records", call("view.bulk", bulk({step("test.set", set("item:u", R"({"aliases":"none"})")),
                                                   step("test.set", set("item:t", R"({"archived":5})"))})), false},
      {"a bad record and a body left behind",
       call("view.bulk", bulk({step("test.set", set("item:t", R"({"id":"item:moved"})")),
                                step("test.set", set("item:u", R"({"aliases":"none"})"))})),
       false},
  };
}

TEST(ChangeCheck, AnswersAsTheWholeDocumentCheck) {
  // The direct run and the session use the same operations, so a difference in their answers comes
  // from the checking and not from the edit.
  OpRegistry ops = testing::testOps();
  // The targets are added to both documents, so one table of edits fits a bare vault and one with
  // many other records and bodies.
  const std::pair<std::string, std::string> documents[] = {
      {"new vault", withTargets(baselineDocument())},
      {"bench vault", withTargets(bench::generateBenchVault(300))},
  };
  for (const auto& [docName, document] : documents) {
    // One session serves all the edits of a document, so each must leave its state as it was
    // opened.
    auto session = VaultSession::open(document);
    ASSERT_TRUE(session) << docName << ": " << session.error().message;
    for (const Edit& edit : edits()) {
      const std::string name = docName + ": " + edit.name;
      OpEnv env{edit.call.at, edit.call.actor, [](std::string_view) { return nullptr; }, ops};
      // Even an edit that breaks the document has to apply here: the operations do not judge the
      // result, the checks below do.
      auto applied = execOp(session->state(), edit.call, env);
      ASSERT_TRUE(applied) << name << ": " << applied.error().message;
      // An edit that changed nothing would give the check nothing to judge, and the case would
      // prove nothing.
      ASSERT_FALSE(applied->result.changes.empty()) << name;

      const bool vouches = changesKeepDocumentValid(*applied->state, applied->result.changes);
      // This answer comes from the complete new document and does not use the list of changes, so
      // it can serve as the measure for the other.
      const auto whole = version2Refusal(documentOf(*applied->state));
      EXPECT_EQ(vouches, edit.vouches) << name;
      // Only this direction is a rule: a vouched change must pass the whole check, while a change
      // that is not vouched for may still pass it.
      if (vouches) {
        EXPECT_EQ(whole, std::nullopt) << name;
      }

      const Prepared& p = session->prepare(edit.call, false, &ops);
      // The branch follows the whole check and not `vouches`, since the session must give the same
      // answer whichever way it was reached. A refusal has to carry the same message, word for
      // word.
      if (whole) {
        ASSERT_FALSE(p.outcome.applied()) << name;
        EXPECT_EQ(p.outcome.error->message, *whole) << name;
      } else {
        // The error is read only if the assertion fails, which is when there is one to read.
        ASSERT_TRUE(p.outcome.applied()) << name << ": " << p.outcome.error->message;
        EXPECT_EQ(version2Refusal(p.document), std::nullopt) << name;
        // Drops the prepared edit, so the next one starts from the opened document again. It comes
        // last, after the prepared document has been read.
        session->discard();
      }
    }
  }
}

TEST(ChangeCheck, TheRecordAfterTheLimitIsLeftToTheWholeCheck) {
  OpRegistry ops = testing::testOps();
  // Two records go and the two targets come, so the vault opens with exactly kMaxRecords records,
  // the most that are allowed.
  auto session = VaultSession::open(withTargets(bench::generateBenchVault(kMaxRecords), 2));
  ASSERT_TRUE(session);
  const OpCall add = call("test.create", created(kNewRecord));
  OpEnv env{add.at, add.actor, [](std::string_view) { return nullptr; }, ops};
  auto applied = execOp(session->state(), add, env);
  // The operation itself does not stop at the limit; the extra record is noticed only when the
  // result is checked.
  ASSERT_TRUE(applied) << applied.error().message;
  // The same record is vouched for in the table above, so here the count alone decides.
  EXPECT_FALSE(changesKeepDocumentValid(*applied->state, applied->result.changes));
  const Prepared& p = session->prepare(add, false, &ops);
  ASSERT_FALSE(p.outcome.applied());
  // The message is spelled out here instead of being taken from the whole check, so a change in
  // its wording shows up.
  EXPECT_EQ(p.outcome.error->message, "Invalid Atrium vault");
}

}  // namespace
}  // namespace vemo
