/*
 * Feeds whole documents, written out as bytes, to `readVaultDocument` and checks either the exact
 * refusal message or what an accepted document keeps. The refusal cases start from the records of
 * `newVault()`, damage a copy in one place and compare messages through `messageOf`. The other
 * tests write their JSON by hand, because spacing, key order and escapes are what they examine.
 * The last test changes the process-wide list of calendar checks and must restore it.
 */
#include "core/records/document/vault_document.hpp"

#include "core/records/document/baseline.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

boost::json::object document(std::vector<boost::json::object> recs, boost::json::array bodies = {}) {
  boost::json::array list;
  for (auto& r : recs) list.push_back(std::move(r));
  return {{"version", 2},  {"recs", std::move(list)}, {"bodies", std::move(bodies)},
          {"activity", boost::json::array()}, {"meta", {{"schemaVersion", 4}, {"rev", 0}}},
          {"prefs", boost::json::object()}};
}

// A passing document gives "ok", so one string comparison covers both outcomes.
std::string messageOf(const boost::json::object& doc) {
  auto r = readVaultDocument(boost::json::serialize(doc));
  return r ? std::string("ok") : r.error().message;
}

boost::json::object note(std::string id) {
  auto r = boost::json::parse(R"({"type":"item","slug":"n","title":"N","aliases":[],"archived":null,
      "created":"2026-03-14","updated":"2026-03-14","createdBy":"manual","updatedBy":"manual",
      "body":{"folder":"folder:notes-inbox"}})").as_object();
  r["id"] = std::move(id);
  return r;
}

TEST(VaultDocument, RefusedDocuments) {
  auto recs = newVault();
  EXPECT_EQ(messageOf(document(recs)), "ok");

  auto wrongVersion = document(recs);
  wrongVersion["version"] = 1;
  auto noPrefs = document(recs);
  noPrefs["prefs"] = nullptr;
  auto oldSchema = document(recs);
  oldSchema["meta"] = {{"schemaVersion", 3}};
  // Each copy gets its own id, since the list is reused below, one shorter, as a document that
  // must pass; a repeated id would refuse it.
  std::vector<boost::json::object> many(kMaxRecords + 1, note("item:x"));
  for (std::size_t i = 0; i < many.size(); ++i) many[i]["id"] = "item:" + std::to_string(i);
  auto repeated = recs;
  repeated.push_back(recs[3]);
  auto badRecord = recs;
  // The index relies on the order of `newVault()`: entry 15 must be a record whose schema checks
  // `paymentTerms`.
  badRecord[15]["paymentTerms"] = "seven";
  auto noSlug = recs;
  noSlug[2].erase("slug");

  struct Case {
    std::string name;
    boost::json::object doc;
    std::string message;
  };
  // The baseline must contain `person:me`: a body of an unknown record gives the same "Invalid
  // body", so without it the length case would pass for the wrong reason.
  const Case cases[] = {
      {"version 1", wrongVersion, "Invalid Atrium vault"},
      {"prefs null", noPrefs, "Invalid Atrium vault"},
      {"schema 3", oldSchema, "Invalid Atrium vault"},
      {"20001 records", document(many), "Invalid Atrium vault"},
      {"a repeated id", document(repeated), "Invalid record"},
      {"no slug", document(noSlug), "Invalid record"},
      {"bad field", document(badRecord), "Invalid record: paymentTerms: must be a whole number"},
      {"body of 500001", document(recs, {boost::json::array{"person:me", std::string(kMaxBodyCharacters + 1, 'a')}}),
       "Invalid body"},
      {"body of a missing record", document(recs, {boost::json::array{"person:you", "hi"}}), "Invalid body"},
      {"body not a pair", document(recs, {boost::json::array{"person:me"}}), "Invalid body"},
  };
  for (const Case& c : cases) EXPECT_EQ(messageOf(c.doc), c.message) << c.name;

  // 20000 records and a body of exactly 500000 characters (two bytes each) are the limits.
  many.pop_back();
  // The inner array is one [id, text] pair and the outer braces make the list of bodies. The text
  // is 1000000 bytes but 500000 code points, so counting bytes would refuse it.
  EXPECT_EQ(messageOf(document(many, {boost::json::array{"item:0", [] {
                                         std::string s;
                                         for (std::size_t i = 0; i < kMaxBodyCharacters; ++i) s += "č";
                                         return s;
                                       }()}})),
            "ok");
  EXPECT_EQ(readVaultDocument("not json").error().message, "Invalid Atrium vault");
  // 200 levels exceed `kMaxDocumentDepth` (64), so the parser stops with an error, which becomes
  // the ordinary message.
  EXPECT_EQ(readVaultDocument(std::string(200, '[') + std::string(200, ']')).error().message, "Invalid Atrium vault");
}

TEST(VaultDocument, KeepsRecordsKeysAndTheirBytes) {
  std::string text =
      R"({"version":2,"extra":true,"recs":[ {"id":"item:1","type":"item","slug":"n","title":"N","aliases":[],)"
      R"("archived":null,"created":"2026-03-14","updated":"2026-03-14","createdBy":"manual","updatedBy":"manual",)"
      R"("zeta":{"b":1,"a":[1,"]"]},"body":{"folder":""}} ,{"id":"item:2","type":"item","slug":"m","title":"M",)"
      R"("aliases":[],"archived":null,"created":"2026-03-14","updated":"2026-03-14","createdBy":"manual",)"
      R"("updatedBy":"manual","body":{"folder":""},"body":{"folder":"folder:x"}}],)"
      R"("bodies":[["item:1","# N\n"]],"activity":[],"meta":{"schemaVersion":4},"prefs":{}})";
  auto r = readVaultDocument(text);
  ASSERT_TRUE(r) << r.error().message;
  ASSERT_EQ(r->recs.size(), 2u);
  // Ten keys, `id` to `updatedBy`, come before `zeta`, so index 10 shows that an unknown key keeps
  // its place.
  EXPECT_EQ(r->recs[0]->fields().begin()[10].key(), "zeta");
  // The expected length is taken from the result, so this pins the start and the bytes; the next
  // line checks that the text stops at a brace.
  EXPECT_EQ(r->recs[0]->json(), text.substr(text.find("{\"id\":\"item:1"), r->recs[0]->json().size()));
  EXPECT_EQ(r->recs[0]->json().back(), '}');
  // A repeated key: the parsed record is the truth, and its text is written from it.
  EXPECT_EQ(r->recs[1]->json(), boost::json::serialize(r->recs[1]->fields()));
  // The second record writes twelve keys but eleven remain, the later `body` winning; that
  // difference in count is why its input text is dropped.
  EXPECT_EQ(r->recs[1]->fields().at("body").at("folder"), "folder:x");
  EXPECT_EQ(r->bodies, (std::vector<std::pair<std::string, std::string>>{{"item:1", "# N\n"}}));
  EXPECT_EQ(r->document.begin()[1].key(), "extra");
  EXPECT_TRUE(r->document.at("recs").get_array().empty());
}

TEST(VaultDocument, LocatesRecordTextsWhereverTheListStands) {
  const std::string a =
      R"({"id":"item:1","type":"item","slug":"n","title":"N","aliases":[],"archived":null,"created":"2026-03-14",)"
      R"("updated":"2026-03-14","createdBy":"manual","updatedBy":"manual","body":{"folder":""}})";
  // The title holds `}`, an escaped quote and a comma, which a plain search for the record's end
  // would mistake for it.
  const std::string b =
      R"({ "id" : "item:2", "type":"item","slug":"m","title":"}\" ,","aliases":[],"archived":null,)"
      R"("created":"2026-03-14","updated":"2026-03-14","createdBy":"manual","updatedBy":"manual","body":{"folder":""}})";
  const std::string rest = R"("version":2,"bodies":[],"activity":[],"meta":{"schemaVersion":4},"prefs":{})";
  // `substr(5)` drops `{"id"` and resumes at the colon. The key still reads as `id`, but the
  // parser has to unescape it outside the input, so it cannot give a position.
  const std::string escapedFirstKey = std::string(R"({"\u0069d")") + a.substr(5);
  struct Case {
    std::string document;
    std::vector<std::string> texts;
  };
  // The list stands last, first or before another key, so both the document's end and a following
  // key serve as the anchor for the last record.
  const Case cases[] = {
      {"{" + rest + R"(,"recs":[)" + a + "," + b + "]}", {a, b}},
      {"{\n  \"recs\" : [\n    " + a + " ,\n\t" + b + "\r\n  ] ,\n  " + rest + "\n}\n", {a, b}},
      {"{" + rest + R"(,"rec\u0073":[)" + a + "]}", {a}},
      {"{" + rest + R"(,"recs":[)" + a + "] , \"other\":[]}", {a}},
      // A record whose first key is escaped has no located text, nor has the one before it:
      // both are written from their fields.
      {"{" + rest + R"(,"recs":[)" + b + "," + escapedFirstKey + "]}", {"", ""}},
  };
  for (const auto& c : cases) {
    auto r = readVaultDocument(c.document);
    ASSERT_TRUE(r) << r.error().message << " in " << c.document;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < r->recs.size(); ++i) {
      const std::string json(r->recs[i]->json());
      // An empty expectation means the text must equal the serialized fields. The spaces in `b`
      // and the escape in the other record make their input texts differ from that, so a kept text
      // would fail here.
      texts.push_back(json == boost::json::serialize(r->recs[i]->fields()) && c.texts[i].empty() ? "" : json);
    }
    EXPECT_EQ(texts, c.texts) << c.document;
  }
}

std::optional<std::string> noGoogleAnywhere(const boost::json::object& record) {
  if (record.contains("plumeGoogle")) return "Invalid Google event metadata";
  return std::nullopt;
}

TEST(VaultDocument, CalendarChecksRunAfterTheSchema) {
  // Registered without triggers, so the check applies to every record.
  addCalendarRecordCheck(noGoogleAnywhere);
  // The destructor removes the check however the test ends, so later tests do not inherit it.
  struct TakeBack {
    ~TakeBack() { removeCalendarRecordCheck(noGoogleAnywhere); }
  } takeBack;
  auto recs = newVault();
  recs[0]["plumeGoogle"] = boost::json::object();
  EXPECT_EQ(messageOf(document(recs)), "Invalid Google event metadata");
  // Record 0 still fails the calendar check, yet record 1's schema message wins: all records pass
  // through the schema before any calendar check runs.
  recs[1]["locked"] = "yes";
  EXPECT_EQ(messageOf(document(recs)), "Invalid record: locked: must be true or false");
}

}  // namespace
}  // namespace vemo
