#include "core/records/state/vault_state.hpp"

#include "core/records/state/etag.hpp"
#include "core/records/state/lookups.hpp"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

RecordPtr rec(const char* json) { return makeRecord(boost::json::parse(json).as_object()); }

std::vector<std::string> idsOf(const VaultState& s) {
  std::vector<std::string> ids;
  s.recs().forEach([&](std::string_view id, const RecordPtr&) { ids.emplace_back(id); });
  return ids;
}

TEST(ApplyPatches, EmptyListWithoutRevisionIsTheSameState) {
  RecordPtr a = rec(R"({"id":"item:a","type":"item"})");
  StatePtr s = makeState(std::vector{a});
  listOfType(*s, "item");
  EXPECT_EQ(applyPatches(s, {}), s);
  StatePtr bumped = applyPatches(s, {}, 7);
  EXPECT_NE(bumped, s);
  EXPECT_EQ(bumped->rev(), 7);
  EXPECT_FALSE(bumped->memoized("byType"));  // a new state starts with empty caches
  EXPECT_TRUE(s->memoized("byType"));
}

TEST(ApplyPatches, SharesUntouchedRecordsAndBodiesAndKeepsOrder) {
  RecordPtr a = rec(R"({"id":"item:a","type":"item"})");
  RecordPtr b = rec(R"({"id":"item:b","type":"item"})");
  RecordPtr b2 = rec(R"({"id":"item:b","type":"item","title":"B"})");
  RecordPtr c = rec(R"({"id":"item:c","type":"item"})");
  std::vector<std::pair<std::string, std::string>> bodies{{"item:a", "text"}};
  StatePtr s0 = makeState(std::vector{a, b}, bodies, 3);
  BodyPtr bodyBefore = s0->bodyEntry("item:a");

  std::vector<PatchEntry> patches{PatchEntry::rec("item:b", b, b2), PatchEntry::rec("item:c", nullptr, c)};
  StatePtr s1 = applyPatches(s0, patches);
  EXPECT_EQ(s1->rev(), 4);
  EXPECT_EQ(s1->record("item:a"), a);           // the same record object
  EXPECT_EQ(s1->bodyEntry("item:a"), bodyBefore);  // body and etag untouched
  EXPECT_TRUE(s1->bodies().sameStorage(s0->bodies()));
  EXPECT_EQ(s1->record("item:b"), b2);
  EXPECT_EQ(s0->record("item:b"), b);  // the old state is a snapshot
  EXPECT_EQ(idsOf(*s1), (std::vector<std::string>{"item:a", "item:b", "item:c"}));

  // Removing and setting again moves a record to the end, as a script's Map does.
  std::vector<PatchEntry> again{PatchEntry::rec("item:a", a, nullptr), PatchEntry::rec("item:a", nullptr, a)};
  EXPECT_EQ(idsOf(*applyPatches(s1, again, 9)), (std::vector<std::string>{"item:b", "item:c", "item:a"}));
  // Backwards (inverses in reverse order) gives the old maps back.
  std::vector<PatchEntry> back{patches[1].inverse(), patches[0].inverse()};
  StatePtr s2 = applyPatches(s1, back);
  EXPECT_EQ(idsOf(*s2), idsOf(*s0));
  EXPECT_EQ(s2->record("item:b"), b);
}

TEST(ApplyPatches, BodiesCarryTheirEtags) {
  RecordPtr a = rec(R"({"id":"item:a","type":"item"})");
  std::vector<std::pair<std::string, std::string>> bodies{{"item:a", "text"}};
  StatePtr s0 = makeState(std::vector{a}, bodies);
  EXPECT_EQ(*s0->etag("item:a"), bodyEtag("text"));

  StatePtr emptied = applyPatches(s0, std::vector{PatchEntry::body("item:a", s0->bodyEntry("item:a"), makeBody(""))});
  ASSERT_NE(emptied->etag("item:a"), nullptr);
  EXPECT_EQ(*emptied->etag("item:a"), "e69de29bb2d1d6434b8b29ae775ad8c2e48c5391");
  EXPECT_TRUE(emptied->recs().sameStorage(s0->recs()));  // a body edit never copies records

  StatePtr removed = applyPatches(s0, std::vector{PatchEntry::body("item:a", s0->bodyEntry("item:a"), nullptr)});
  EXPECT_EQ(removed->body("item:a"), nullptr);
  EXPECT_EQ(removed->etag("item:a"), nullptr);
}

TEST(ApplyPatches, AliasIndexIsCarriedOnlyWhileNoIdsChange) {
  RecordPtr a = rec(R"({"id":"item:a","type":"item","ids":["todo:old"]})");
  RecordPtr b = rec(R"({"id":"item:b","type":"item"})");
  StatePtr s0 = makeState(std::vector{a, b});
  EXPECT_EQ(resolveId(*s0, "todo:old"), "item:a");
  StatePtr s1 = applyPatches(s0, std::vector{PatchEntry::rec("item:b", b, rec(R"({"id":"item:b","type":"item","x":1})"))});
  EXPECT_EQ(&s1->idAliases(), &s0->idAliases());
  StatePtr s2 = applyPatches(s1, std::vector{PatchEntry::rec("item:b", nullptr, rec(R"({"id":"item:b","type":"item","ids":["todo:old"]})"))});
  EXPECT_EQ(resolveId(*s2, "todo:old"), "item:b");  // a later record overwrites an earlier one
  StatePtr s3 = applyPatches(s2, std::vector{PatchEntry::rec("item:a", a, nullptr)});
  EXPECT_EQ(resolveId(*s3, "todo:old"), "item:b");
}

}  // namespace
}  // namespace vemo
