// The event reading against the whole-value reading, on real documents and their mutations: it
// may vouch only for documents the whole check passes, and then must give the same records
// (fields and texts), members and bodies.
#include "core/records/document/document_scan.hpp"

#include "core/records/document/baseline.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/records/document/vault_document_testing.hpp"
#include "core/vault/bench_vault.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vemo {
namespace {

namespace json = boost::json;

std::string documentOf(json::array recs, json::array bodies = {}) {
  return json::serialize(json::object{{"version", 2},
                                      {"recs", std::move(recs)},
                                      {"bodies", std::move(bodies)},
                                      {"activity", json::array{json::object{{"at", "2026-03-14"}}}},
                                      {"meta", {{"schemaVersion", 4}, {"rev", 3}}},
                                      {"prefs", {{"theme", "dark"}}}});
}

json::array baselineRecs() {
  json::array recs;
  for (auto& r : newVault()) recs.push_back(std::move(r));
  return recs;
}

std::string baseFields(std::string_view id, std::string_view type, std::string_view title = "null") {
  return R"({"id":")" + std::string(id) + R"(","type":")" + std::string(type) + R"(","slug":"s-)" +
         std::string(id.substr(id.find(':') + 1)) + R"(","title":)" + std::string(title) +
         R"(,"aliases":[],"archived":null,"created":"2026-03-14T09:00:00","updated":"2026-03-14",)"
         R"("createdBy":"manual","updatedBy":"manual")";
}

const std::string kSeries =
    R"({\"plumeSeries\":1,\"series\":\"item:s\",\"index\":0,\"rule\":{\"frequency\":\"daily\",\"interval\":1,\"count\":2}})";

// A list at its longest (20 entries).
std::string twentyDates() {
  std::string out = R"({"kind":"other","date":"2020-02-29"})";
  for (int i = 1; i < 20; ++i) out += R"(,{"kind":"anniversary","date":"--03-14"})";
  return out;
}

// Records that reach every corner the event check follows or hands back: the two modelled
// rules, a one-of form, a whole-record rule, calendar triggers, escapes and unusual numbers.
json::array richRecs() {
  const std::string time =
      R"("time":{"start":"2026-03-14T09:00","end":"2026-03-14T10:00","allDay":false,"source":"atrium")";
  const std::vector<std::string> texts = {
      baseFields("item:done", "item", R"("Done \u00e9\n")") +
          R"(,"task":{"status":"done","done":"2026-03-14T10:00:00","day":"2026-03-14","rank":"a0"}})",
      baseFields("item:open", "item", R"("Open")") +
          R"(,"task":{"done":null,"status":"todo","repeat":{"every":[1,{"x":null}]}},"links":{"people":["person:me"],"aboutAt":0}})",
      baseFields("item:ev", "item", R"("Event")") + "," + time + R"(,"recurrence":"RRULE:FREQ=DAILY"}})",
      baseFields("item:s", "item", R"("Series")") + "," + time + R"(,"recurrence":")" + kSeries + R"("}})",
      baseFields("item:buf", "item", R"("Buffered")") + "," + time + R"(},"plumeBuffer":{"before":10,"after":0}})",
      baseFields("person:ana", "person", R"("Ana")") +
          R"(,"folder":"folder:wiki-people","handle":"ana","tags":[],"birthday":"--02-29",)"
          R"("emails":[{"value":"a@x.si","pref":true},{"value":"b@x.si","label":"work"}],"rate":1e2,)"
          R"("dates":[)" + twentyDates() + R"(],"relations":[{"kind":"friend","to":"person:me"}]})",
      baseFields("bill:1", "bill") + R"(,"kind":"Water","status":"paid","period":"2026-03","amount":-0})",
      baseFields("bill:2", "bill") +
          R"(,"kind":"Other","status":"none","period":{"to":"2026-03-31"},"shares":[{"amount":null}]})",
      baseFields("invoice:1", "invoice") +
          R"(,"status":"draft","lines":[{"desc":"Design","sub":"","unit":"h","qty":1.5,"price":100}]})",
      baseFields("todo:old", "todo") + R"(,"text":"Old","done":null,"status":"todo","\u007aeta":1})",
      baseFields("item:esc", "item", R"("Esc")") + R"(,"body":{"folder":"","title":"\"quoted\" \ud83d\ude00"},)"
          R"("extra":{"nested":[[[]]],"n":1.5e-3,"big":18446744073709551615}})",
  };
  json::array recs = baselineRecs();
  for (const auto& t : texts) recs.push_back(json::parse(t));
  return recs;
}

json::array richBodies() {
  return json::array{json::array{"item:esc", "# Notes \\u00e9\n\ttab"}, json::array{"person:ana", ""}};
}

std::string richDocument() { return documentOf(richRecs(), richBodies()); }

// Every record's members rearranged: `first` moved to the front (the engine writes `aliases` and
// `archived` before `id` and `type`), or all of them in reverse with `reverse`.
json::array reordered(json::array recs, std::vector<std::string_view> first, bool reverse = false) {
  for (auto& r : recs) {
    json::object& rec = r.as_object();
    std::vector<std::pair<std::string, json::value>> members;
    for (auto& m : rec) members.emplace_back(std::string(m.key()), m.value());
    if (reverse) std::reverse(members.begin(), members.end());
    std::stable_partition(members.begin(), members.end(), [&](const auto& m) {
      return std::find(first.begin(), first.end(), m.first) != first.end();
    });
    json::object out;
    for (auto& [key, value] : members) out.emplace(key, std::move(value));
    rec = std::move(out);
  }
  return recs;
}

// The engine's order, and the records' members in reverse (their type and id last, lists and
// objects before them).
std::string engineOrderDocument() { return documentOf(reordered(richRecs(), {"aliases", "archived"}), richBodies()); }
std::string reversedDocument() { return documentOf(reordered(richRecs(), {}, true), richBodies()); }

// Documents from the shared call fixtures and the fuzz seeds.
std::vector<std::string> storedDocuments() {
  std::vector<std::string> out;
  const std::filesystem::path root(VEMO_SOURCE_DIR);
  for (const auto& entry : std::filesystem::directory_iterator(root / "core" / "testdata" / "calls")) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::function<void(const json::value&)> walk = [&](const json::value& v) {
      if (const auto* o = v.if_object()) {
        for (const auto& m : *o) walk(m.value());
      } else if (const auto* a = v.if_array()) {
        for (const auto& x : *a) walk(x);
      } else if (v.is_string() && v.get_string().starts_with("{")) {
        out.emplace_back(v.get_string());
      }
    };
    walk(json::parse(text.str()));
  }
  for (const auto& entry : std::filesystem::directory_iterator(root / "core" / "fuzz" / "corpus" / "vault_document_fuzz")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    out.push_back(bytes.str());
  }
  return out;
}

std::string withFractionInPrefs(std::string document) {
  const std::string theme = R"("theme":"dark")";
  return document.replace(document.find(theme), theme.size(), theme + R"(,"zoom":1.25)");
}

TEST(DocumentScan, VouchesForRealDocumentsWithoutParsingTheirRecords) {
  struct Case {
    std::string name;
    std::string document;
    std::size_t parsedAlone;  // records the scan could not vouch for on events
  };
  const Case cases[] = {
      {"bench vault", bench::generateBenchVault(300), 0},
      {"new vault", documentOf(baselineRecs()), 0},
      // A fraction outside the records sends the reading to Boost's parser, which vouches alike.
      {"fraction in prefs", withFractionInPrefs(documentOf(baselineRecs())), 0},
      // The series and buffer triggers, the one-of period, the old todo's rule, and the numbers
      // left to Boost (1E2, 1.5, 1.5E-3)… none of these is wrong, each is checked on its own value.
      {"rich", richDocument(), 7},
      // Members before the type wait for it; the same records are left to their own value.
      {"new vault in the engine's order", documentOf(reordered(baselineRecs(), {"aliases", "archived"})), 0},
      {"rich in the engine's order", engineOrderDocument(), 7},
      {"rich reversed", reversedDocument(), 7},
  };
  TriggerSet triggers;
  triggers.keys = {"plumeCalendar", "plumeBuffer", "plumeGoogle"};
  triggers.texts = {{"recurrence", "\"plumeSeries\""}};
  for (const Case& c : cases) {
    EXPECT_TRUE(vaultDocumentPasses(c.document)) << c.name;
    EXPECT_EQ(readingDifference(c.document), "") << c.name;
    DocumentScan scan = scanDocument(c.document, triggers);
    ASSERT_TRUE(scan.usable) << c.name;
    std::size_t alone = 0;
    for (const auto& r : scan.recs) alone += r.sure ? 0 : 1;
    EXPECT_EQ(alone, c.parsedAlone) << c.name;
  }
}

TEST(DocumentScan, AgreesOnStoredDocuments) {
  for (const std::string& doc : storedDocuments()) EXPECT_EQ(readingDifference(doc), "") << doc.substr(0, 300);
}

TEST(DocumentScan, AgreesOnEverySingleByteChange) {
  const std::string bytes[] = {"\"", "1", "}", ",", "\\", ""};
  for (const std::string& base : {documentOf(baselineRecs()), richDocument(), engineOrderDocument()}) {
    // Every 13th position keeps the run short; the positions still meet every kind of token.
    for (std::size_t at = 0; at < base.size(); at += 13) {
      for (const std::string& b : bytes) {
        std::string changed = base;
        changed.replace(at, 1, b);
        ASSERT_EQ(readingDifference(changed), "") << "byte " << at << " → '" << b << "' in " << changed;
      }
    }
  }
}

// Every value inside `recs` and `bodies`, replaced by each of a few others; every member
// removed, and written twice (first with another value).
TEST(DocumentScan, AgreesOnEverySingleValueChange) {
  const json::value others[] = {nullptr, true,          -1,          2.5,           "",
                                "done",  "2026-03-14", json::array(), json::object(), json::object{{"pref", true}}};
  const std::string placeholder = "@@twice@@";
  for (const std::string& base : {richDocument(), reversedDocument()}) {
    json::value doc = json::parse(base);
    // Collected again after every change, as a change replaces the values below it.
    auto collect = [&] {
      std::vector<json::value*> values;
      std::function<void(json::value&)> walk = [&](json::value& v) {
        values.push_back(&v);
        if (auto* o = v.if_object()) {
          for (auto& m : *o) walk(m.value());
        } else if (auto* a = v.if_array()) {
          for (auto& x : *a) walk(x);
        }
      };
      for (auto& r : doc.at("recs").as_array()) walk(r);
      for (auto& b : doc.at("bodies").as_array()) walk(b);
      return values;
    };
    for (std::size_t k = 0; k < collect().size(); ++k) {
      json::value* v = collect()[k];
      const json::value kept = *v;
      for (const json::value& other : others) {
        *v = other;
        std::string changed = json::serialize(doc);
        ASSERT_EQ(readingDifference(changed), "") << changed;
      }
      *v = kept;
      if (const auto* list = kept.if_array()) {
        // Each entry removed, and written twice: the list bounds.
        for (std::size_t i = 0; i < list->size(); ++i) {
          json::array shorter = *list;
          shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
          *v = std::move(shorter);
          ASSERT_EQ(readingDifference(json::serialize(doc)), "") << json::serialize(doc);
          json::array longer = *list;
          longer.insert(longer.begin() + static_cast<std::ptrdiff_t>(i), (*list)[i]);
          *v = std::move(longer);
          ASSERT_EQ(readingDifference(json::serialize(doc)), "") << json::serialize(doc);
        }
        *v = kept;
      }
      if (!kept.is_object()) continue;
      const json::object& members = kept.get_object();
      for (std::size_t i = 0; i < members.size(); ++i) {
        // Written twice: the first time with another value, then as it was.
        std::string twice = "{";
        for (std::size_t j = 0; j < members.size(); ++j) {
          if (j > 0) twice += ',';
          const auto& m = members.begin()[j];
          if (j == i) twice += json::serialize(json::string(m.key())) + ":\"other\",";
          twice += json::serialize(json::string(m.key())) + ":" + json::serialize(m.value());
        }
        twice += "}";
        *v = json::object{{placeholder, true}};
        std::string changed = json::serialize(doc);
        changed.replace(changed.find("{\"" + placeholder + "\":true}"), placeholder.size() + 9, twice);
        ASSERT_EQ(readingDifference(changed), "") << changed;
        // Removed.
        json::object without = members;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        *v = std::move(without);
        ASSERT_EQ(readingDifference(json::serialize(doc)), "") << json::serialize(doc);
        *v = kept;
      }
    }
  }
}

}  // namespace
}  // namespace vemo
