/*
 * Checks the lookup over five small records, first by calling it directly and then through
 * parseQuickAdd.
 */
#include "core/calendar/quick_add_state.hpp"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(StateQuickAddLookup, ResolvesThroughTheReferenceIndex) {
  std::vector<RecordPtr> list;
  for (const char* r : {
           R"({"id":"person:ana","type":"person","title":"Ana Novak","handle":"ana","archived":null,"created":"2026-01-01"})",
           R"({"id":"person:me","type":"person","title":"Me","handle":"me","isYou":true})",
           R"({"id":"person:old","type":"person","title":"Old","handle":"old","archived":"2026-01-01T00:00:00"})",
           R"({"id":"org:acme","type":"org","title":"Acme","handle":"acme"})",
           R"({"id":"project:roof","type":"project","title":"Roof","tag":"roof"})",
       }) {
    list.push_back(makeRecord(boost::json::parse(r).as_object()));
  }
  StatePtr s = makeState(list);
  // s keeps the state alive for as long as lookup refers to it.
  const StateQuickAddLookup lookup(*s);
  EXPECT_EQ(lookup.contextByTag("roof"), "project:roof");
  // Handles are not limited to persons; this one belongs to an organization.
  EXPECT_EQ(lookup.personByHandle("acme"), "org:acme");
  EXPECT_EQ(lookup.personByHandle("nobody"), std::nullopt);
  const auto persons = lookup.suggestablePersons();
  // Only Ana is left: me is marked isYou, old has an archive date, and the other two are not
  // persons. Her own archived field is null, which does not exclude her.
  ASSERT_EQ(persons.size(), 1u);
  EXPECT_EQ(persons[0].id, "person:ana");

  // The parser must carry the resolved identities through, not the typed words.
  const QuickAdd parsed = parseQuickAdd("Call @ana #roof", "2026-03-02", &lookup);
  EXPECT_EQ(parsed.people, std::vector<std::string>{"person:ana"});
  EXPECT_EQ(parsed.context, "project:roof");
}

}  // namespace
}  // namespace vemo
