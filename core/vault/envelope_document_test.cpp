/*
 * Checks that checkVaultDocument picks the right check for a document's version and passes on its
 * answer. The helpers build one document of each version, and `answer` folds the result into a
 * string, so a single table covers accepted and refused bytes.
 */
#include "core/vault/envelope_document.hpp"

#include "core/records/document/baseline.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

// The bad body names "note:none", an id that none of the records has, so the document fails on
// that link and not on its shape.
std::string version2(bool withBadBody = false) {
  boost::json::array recs;
  for (auto& r : newVault()) recs.push_back(std::move(r));
  boost::json::array bodies;
  if (withBadBody) bodies.push_back(boost::json::array{"note:none", "text"});
  return boost::json::serialize(boost::json::object{{"version", 2},
                                                    {"recs", std::move(recs)},
                                                    {"bodies", std::move(bodies)},
                                                    {"activity", boost::json::array()},
                                                    {"meta", {{"schemaVersion", 4}, {"rev", 0}}},
                                                    {"prefs", boost::json::object()}});
}

// The start is fixed at 09:30:45 on 3 February, so the caller's `end` alone decides whether the
// event's times are in order.
std::string version1(std::string_view end) {
  return R"({"version":1,"items":[{"id":"a1","done":false,"title":"Dentist","body":"",)"
         R"("date":"2026-02-03T09:30:45.000Z","end":")" +
         std::string(end) + R"(","folder":"","updated":"2026-01-20T08:00:00.000Z"}]})";
}

std::string answer(std::string_view bytes) {
  auto r = checkVaultDocument(bytes, "calendar");
  return r.ok() ? "version " + std::to_string(r.value()) : r.message();
}

TEST(EnvelopeDocument, ChecksByVersion) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string answer;
  };
  // The message shows which check ran: 2.0 is compared as a number and gets the version-2 wording,
  // while version 3 or no version gets the version-1 wording. The last two expect the JSON
  // parser's own texts.
  const Case cases[] = {
      {"a new version-2 vault", version2(), "version 2"},
      {"version 2 with a body of no record", version2(true), "Invalid body"},
      {"version 2 as 2.0", R"({"version":2.0,"recs":[]})", "Invalid Atrium vault"},
      {"a version-1 vault", version1("2026-02-03T10:30:00.000Z"), "version 1"},
      {"version 1 ending before it starts", version1("2026-02-03T09:00:00.000Z"), "Invalid event time"},
      {"no version is checked as version 1", R"({"recs":[]})", "Invalid vault"},
      {"version 3", R"({"version":3,"items":[]})", "Invalid vault"},
      {"not an object", "[]", "Invalid vault"},
      {"not JSON", "{\"version\":2", "incomplete JSON"},
      {"not UTF-8", "{\"version\":\"\xff\"}", "syntax error"},
  };
  for (const auto& c : cases) EXPECT_EQ(answer(c.bytes), c.answer) << c.name;
}

}  // namespace
}  // namespace vemo
