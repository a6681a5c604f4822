/*
 * Checks that applying patches yields a new state and leaves the old one as it was, sharing
 * whatever was not touched. The tests compare pointers and map storage, not just contents, because
 * equal copies would hide a loss of sharing. Further tests cover the etags that travel with
 * bodies, the lifetime of the alias index, and the joining of record texts that lie side by side
 * in one source document.
 */
#include "core/records/state/vault_state.hpp"

#include "core/records/state/etag.hpp"
#include "core/records/state/lookups.hpp"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

// Records made this way are parsed from their own text and are not views into a shared document,
// unlike those from readFrom.
RecordPtr rec(const char* json) { return makeRecord(boost::json::parse(json).as_object()); }

std::vector<std::string> idsOf(const VaultState& s) {
  std::vector<std::string> ids;
  s.recs().forEach([&](std::string_view id, const RecordPtr&) { ids.emplace_back(id); });
  return ids;
}

TEST(ApplyPatches, EmptyListWithoutRevisionIsTheSameState) {
  RecordPtr a = rec(R"({"id":"item:a","type":"item"})");
  StatePtr s = makeState(std::vector{a});
  // Called only for its side effect: it fills the "byType" cache that the last two checks look
  // for.
  listOfType(*s, "item");
  EXPECT_EQ(applyPatches(s, {}), s);
  // A given revision is enough to make a new state, even with no entries.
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
  // No revision is given, so it becomes 3 + 1 = 4.
  StatePtr s1 = applyPatches(s0, patches);
  EXPECT_EQ(s1->rev(), 4);
  EXPECT_EQ(s1->record("item:a"), a);           // the same record object
  EXPECT_EQ(s1->bodyEntry("item:a"), bodyBefore);  // body and etag untouched
  // The patches touch only records, so the body map must still be the same storage and not an
  // equal copy.
  EXPECT_TRUE(s1->bodies().sameStorage(s0->bodies()));
  EXPECT_EQ(s1->record("item:b"), b2);
  EXPECT_EQ(s0->record("item:b"), b);  // the old state is a snapshot
  EXPECT_EQ(idsOf(*s1), (std::vector<std::string>{"item:a", "item:b", "item:c"}));

  // Removing and setting again moves a record to the end, as a script's Map does.
  std::vector<PatchEntry> again{PatchEntry::rec("item:a", a, nullptr), PatchEntry::rec("item:a", nullptr, a)};
  // The start is a, b, c. Removing a leaves b, c, and setting it again appends it. Setting a key
  // that is present keeps its place instead, as item:b showed above.
  EXPECT_EQ(idsOf(*applyPatches(s1, again, 9)), (std::vector<std::string>{"item:b", "item:c", "item:a"}));
  // Backwards (inverses in reverse order) gives the old maps back.
  std::vector<PatchEntry> back{patches[1].inverse(), patches[0].inverse()};
  // The creation of c is undone first, then the edit of b, so each inverse meets the state its
  // patch had produced.
  StatePtr s2 = applyPatches(s1, back);
  EXPECT_EQ(idsOf(*s2), idsOf(*s0));
  EXPECT_EQ(s2->record("item:b"), b);
}

TEST(ApplyPatches, BodiesCarryTheirEtags) {
  RecordPtr a = rec(R"({"id":"item:a","type":"item"})");
  std::vector<std::pair<std::string, std::string>> bodies{{"item:a", "text"}};
  StatePtr s0 = makeState(std::vector{a}, bodies);
  EXPECT_EQ(*s0->etag("item:a"), bodyEtag("text"));

  // An empty text is still a body with an etag; only a null body in the patch removes the entry,
  // as the last step of this test does.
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
  // Compares addresses, so the index must exist before the patch: the resolveId call above fills
  // it. Otherwise a null pointer would be carried over and each state would build an index of its
  // own.
  EXPECT_EQ(&s1->idAliases(), &s0->idAliases());
  StatePtr s2 = applyPatches(s1, std::vector{PatchEntry::rec("item:b", nullptr, rec(R"({"id":"item:b","type":"item","ids":["todo:old"]})"))});
  EXPECT_EQ(resolveId(*s2, "todo:old"), "item:b");  // a later record overwrites an earlier one
  // Removing a record that lists `ids` also drops the index. The rebuilt one must still find the
  // alias through item:b.
  StatePtr s3 = applyPatches(s2, std::vector{PatchEntry::rec("item:a", a, nullptr)});
  EXPECT_EQ(resolveId(*s3, "todo:old"), "item:b");
}

// Records as a document holds them: views into its bytes.
std::vector<RecordPtr> readFrom(const std::shared_ptr<const std::string>& source) {
  std::vector<RecordPtr> out;
  // Searching on from the last opening brace finds the next record, whatever separates the two.
  for (std::size_t begin = source->find('{'); begin != std::string::npos; begin = source->find('{', begin + 1)) {
    // The text ends at the first closing brace, so this works only for records without nested
    // objects.
    const std::string_view text = std::string_view(*source).substr(begin, source->find('}', begin) + 1 - begin);
    // The opening `{"id":"` is 7 characters long and each id here has 6, so every test record must
    // begin with an id of that shape.
    const std::string_view id = text.substr(7, 6);  // {"id":"item:x",…
    out.push_back(std::make_shared<const Record>(source, text, id, "item"));
  }
  return out;
}

std::string joined(const std::vector<std::string_view>& texts) {
  std::string out;
  // Joins with a bare comma, so whole pieces and single record texts can be compared as one
  // string.
  for (std::string_view t : texts) out += (out.empty() ? "" : ",") + std::string(t);
  return out;
}

TEST(RecordTextPieces, JoinToTheRecordsTextsWithNeighboursInOnePiece) {
  // b and c stand apart in the source (a blank after the comma), so they cannot share a piece.
  auto source = std::make_shared<const std::string>(
      R"([{"id":"item:a","type":"item"},{"id":"item:b","type":"item"}, {"id":"item:c","type":"item"},{"id":"item:d","type":"item"}])");
  const std::vector<RecordPtr> read = readFrom(source);
  ASSERT_EQ(read.size(), 4u);
  const StatePtr loaded = makeState(read);
  RecordPtr b2 = rec(R"({"id":"item:b","type":"item","title":"B"})");
  struct Case {
    const char* what;
    StatePtr state;
    std::size_t pieces;
  };
  for (const Case& c : {
           // Loaded, the pieces are a with b, and c with d. Changing b gives a, the new b, and c
           // with d. Without c, d no longer follows directly on b, so a with b and d remain. With
           // a moved last, the pieces are b, c with d, and a.
           Case{"as loaded", loaded, 2},
           Case{"one record changed", applyPatches(loaded, std::vector{PatchEntry::rec("item:b", read[1], b2)}), 3},
           Case{"a neighbour removed", applyPatches(loaded, std::vector{PatchEntry::rec("item:c", read[2], nullptr)}), 2},
           Case{"the first moved last",
                applyPatches(loaded, std::vector{PatchEntry::rec("item:a", read[0], nullptr),
                                                 PatchEntry::rec("item:a", nullptr, read[0])}),
                3},
       }) {
    std::vector<std::string_view> texts;
    c.state->recs().forEach([&](std::string_view, const RecordPtr& r) { texts.push_back(r->json()); });
    const std::vector<std::string_view> pieces = recordTextPieces(*c.state);
    EXPECT_EQ(joined(pieces), joined(texts)) << c.what;
    // The joined text would be right even if nothing were merged, so the count is what proves the
    // merging.
    EXPECT_EQ(pieces.size(), c.pieces) << c.what;
  }
  // No records give no pieces at all, not one empty piece.
  EXPECT_TRUE(recordTextPieces(*makeState(std::vector<RecordPtr>{})).empty());
}

}  // namespace
}  // namespace vemo
