/*
 * Pins down how references are resolved and turned into backlinks, on small vaults written as JSON
 * literals. The vaults are built by stateOf, which parses the records and hands them to makeState
 * with the note bodies. The RefIndex tests go from a key to a record and back, RefText checks
 * which fields are scanned, and the Backlinks tests follow the whole path from text to grouped
 * mentions and relation links. Some checks look at what is memoized on the state, so the call that
 * fills the cache has to come first.
 */
#include "core/records/refs/backlinks.hpp"

#include "core/records/refs/refs_index.hpp"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

using Bodies = std::vector<std::pair<std::string, std::string>>;

// The order of the literals becomes the order of the vault, which the tie-breaking tests rely on.
// A literal that is not a JSON object throws here, before any expectation runs.
StatePtr stateOf(std::initializer_list<const char*> records, const Bodies& bodies = {}) {
  std::vector<RecordPtr> list;
  for (const char* r : records) list.push_back(makeRecord(boost::json::parse(r).as_object()));
  return makeState(list, bodies);
}

// Two notes titled alike (the later one first in the vault), a person, a place, an invoice.
StatePtr vault() {
  // The ties are deliberate: item:late stands first but was created a month after item:early, and
  // its alias Trips equals the title of item:trips.
  return stateOf(
      {
          R"({"id":"item:late","type":"item","slug":"late","title":"Garden Plan","created":"2026-02-01T00:00:00","updated":"2026-02-01T00:00:00","body":{"folder":"folder:ideas"},"aliases":["Old plan","Trips"]})",
          R"({"id":"item:early","type":"item","slug":"early","title":"garden plan","created":"2026-01-01T00:00:00","updated":"2026-03-05T10:00:00","body":{"folder":"folder:ideas"},"aliases":["Plan B"]})",
          R"({"id":"item:trips","type":"item","slug":"trips","title":"Trips","created":"2026-03-01T00:00:00","updated":"2026-03-01T00:00:00","body":{"folder":"folder:ideas","date":"2026-03-09"}})",
          R"({"id":"person:ana","type":"person","slug":"ana","title":"Ana Novak","handle":"ana","folder":"folder:people","created":"2026-01-01T00:00:00"})",
          R"({"id":"person:ana2","type":"person","slug":"ana-2","title":"Ana Two","handle":"ANA","folder":"folder:people","created":"2026-01-02T00:00:00"})",
          R"({"id":"place:home","type":"place","slug":"home","title":"Home","tag":"home","created":"2026-01-01T00:00:00"})",
          R"({"id":"invoice:1","type":"invoice","slug":"i1","number":12,"year":2026,"internalNote":"for @ana"})",
          R"({"id":"invoice:2","type":"invoice","slug":"i2","number":12,"year":2026})",
      },
      {{"item:late", ""}, {"item:early", ""}, {"item:trips", ""}});
}

// Creation time decides between equal titles. Neither vault order nor `updated` would do, since
// both would put item:late ahead of item:early.
TEST(RefIndex, FirstCreatedTitleWinsAndAliasesNeverOverrideTitles) {
  StatePtr s = vault();
  EXPECT_EQ(resolveRef(*s, "page:garden plan"), "item:early");
  EXPECT_EQ(resolveRef(*s, "page:old plan"), "item:late");
  EXPECT_EQ(resolveRef(*s, "page:trips"), "item:trips");  // the title, though an alias is older
  EXPECT_EQ(resolveRef(*s, "person:ana"), "person:ana");
  EXPECT_EQ(resolveRef(*s, "tag:home"), "place:home");
  // Both invoices are 12/2026, and here the later record in the vault wins, the opposite of the
  // rule for titles.
  EXPECT_EQ(resolveRef(*s, "invoice:12/2026"), "invoice:2");  // the last wins
  EXPECT_EQ(resolveRef(*s, "page:nothing"), std::nullopt);
  // A key needs its kind in front: the bare word finds nothing although a place has that tag and
  // title.
  EXPECT_EQ(resolveRef(*s, "home"), std::nullopt);
  EXPECT_TRUE(s->memoized("lookup"));
}

// The reverse direction: a record lists the keys its own fields give, even where resolveRef hands
// that key to another record.
TEST(RefIndex, RecordKeys) {
  StatePtr s = vault();
  auto keys = [&](std::string_view id) { return recordKeys(*s->record(id), *s); };
  // "Trips" is another record's title, so the alias gives no key.
  EXPECT_EQ(keys("item:late"), (std::vector<std::string>{"page:garden plan", "page:old plan"}));
  // item:late has the key page:garden plan as well. Sharing a title removes no key, only an alias
  // that equals another record's title is dropped.
  EXPECT_EQ(keys("item:early"), (std::vector<std::string>{"page:garden plan", "page:plan b"}));
  EXPECT_EQ(keys("person:ana"), (std::vector<std::string>{"page:ana novak", "person:ana"}));
  EXPECT_EQ(keys("place:home"), (std::vector<std::string>{"page:home", "tag:home"}));
  // Still listed for invoice:1, though resolving the key leads to invoice:2.
  EXPECT_EQ(keys("invoice:1"), (std::vector<std::string>{"invoice:12/2026"}));
}

TEST(RefText, ItemLinesInOrder) {
  StatePtr s = stateOf(
      {R"({"id":"item:1","type":"item","title":"Call @ana","task":{"status":"todo","done":null},"body":{"folder":"f"},"time":{"start":"2026-01-01","description":"#home"}})",
       R"({"id":"item:2","type":"item","title":"Only an event @ana","time":{"start":"2026-01-01"}})",
       R"({"id":"folder:x","type":"folder"})"},
      {{"item:1", "text"}});
  // Title, body text and event description are joined by newlines, so a snippet can be cut from
  // one of them by its line.
  EXPECT_EQ(refText(*s->record("item:1"), *s), "Call @ana\ntext\n#home");
  // An item with neither task nor body does not offer its title, so the @ana in it counts for
  // nothing. The result is an empty text, unlike the folder below, which has no text at all.
  EXPECT_EQ(refText(*s->record("item:2"), *s), "");
  EXPECT_EQ(refText(*s->record("folder:x"), *s), std::nullopt);
}

// The vault also holds texts that must not count: @ana inside a fence, @ana inside a code span,
// and the person's mention of herself in her own page.
TEST(Backlinks, GroupsSortedNewestFirstWithSnippets) {
  StatePtr s = stateOf(
      {
          R"({"id":"person:ana","type":"person","slug":"ana","title":"Ana Novak","handle":"ana","folder":"folder:people"})",
          R"({"id":"item:n1","type":"item","title":"Old","updated":"2026-01-05T10:00:00","body":{"folder":"folder:x"}})",
          R"({"id":"item:n2","type":"item","title":"Daily","updated":"2026-01-01T10:00:00","body":{"folder":"folder:x","date":"2026-02-01"}})",
          R"({"id":"item:t1","type":"item","title":"Call @ana","updated":"2026-01-03T00:00:00","task":{"status":"todo","done":null}})",
          R"({"id":"item:t2","type":"item","title":"Pay @ana","task":{"status":"todo","done":null},"links":{"people":["person:ana"]}})",
          R"({"id":"topic:t","type":"topic","slug":"t","title":"T","updated":"2026-01-02T00:00:00","sources":["person:ana"],"folder":"folder:w"})",
          R"({"id":"person:self","type":"person","slug":"me","title":"Me","handle":"me","folder":"folder:people"})",
      },
      {{"item:n1", "intro\n  met [[ana novak]] today  \n@ana again"},
       {"item:n2", "```\n@ana\n```\nlunch with @ana"},
       {"topic:t", "nothing"},
       {"person:ana", "I am @ana"},
       {"person:self", "`@ana`"}});
  const Backlinks b = backlinksOf(*s, "person:ana");
  // Stops the test on a wrong count, because the lines below index groups 0 and 1.
  ASSERT_EQ(b.mentionedIn.size(), 2u);
  EXPECT_EQ(b.mentionedIn[0].group, "notes");
  // item:n1 reaches Ana through two keys, page:ana novak and then person:ana, yet gives one entry
  // with the earlier line. item:n2 comes first because its body.date, 2026-02-01, beats the
  // January `updated` of item:n1.
  EXPECT_EQ(b.mentionedIn[0].entries,
            (std::vector<BacklinkEntry>{{"item:n2", "2026-02-01", "lunch with @ana"},
                                        {"item:n1", "2026-01-05", "met [[ana novak]] today"}}));
  // item:t2 links through item.people (section todos), so it is no mention.
  EXPECT_EQ(b.mentionedIn[1].group, "todos");
  EXPECT_EQ(b.mentionedIn[1].entries, (std::vector<BacklinkEntry>{{"item:t1", "2026-01-03", "Call @ana"}}));
  EXPECT_EQ(b.linkedFrom, (std::vector<RelationBacklink>{{"topic:t", "topic.sources"}}));
  EXPECT_EQ(b.total, 4u);
  EXPECT_TRUE(s->memoized("links"));
  EXPECT_EQ(backlinksOf(*s, "person:gone").total, 0u);
}

// The folder rule reaches down the tree: item:in lies in folder:sub, whose parent is the folder
// bound to the project.
TEST(Backlinks, NotesInTheBoundFolderAreLeftOut) {
  StatePtr s = stateOf(
      {
          R"({"id":"project:p","type":"project","slug":"p","title":"Roof","tag":"roof","folder":"folder:wp"})",
          R"({"id":"folder:pn","type":"folder","parent":null,"bind":"project:p"})",
          R"({"id":"folder:sub","type":"folder","parent":"folder:pn"})",
          R"({"id":"folder:other","type":"folder","parent":null})",
          R"({"id":"item:in","type":"item","title":"A","body":{"folder":"folder:sub"}})",
          R"({"id":"item:out","type":"item","title":"B","body":{"folder":"folder:other"}})",
      },
      {{"item:in", "#roof"}, {"item:out", "[[Roof]]"}});
  auto froms = [](const Backlinks& b) {
    std::vector<std::string> out;
    for (const auto& g : b.mentionedIn)
      for (const auto& e : g.entries) out.push_back(e.from);
    return out;
  };
  EXPECT_EQ(froms(backlinksOf(*s, "project:p")), (std::vector<std::string>{"item:out"}));
  // Same state and same id with another folder must give another answer, so a result kept from the
  // call above may not be reused here.
  EXPECT_EQ(froms(backlinksOf(*s, "project:p", "folder:other")), (std::vector<std::string>{"item:in"}));
}

}  // namespace
}  // namespace vemo
