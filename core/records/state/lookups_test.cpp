/*
 * Runs the lookups over small vaults written as JSON literals, covering aliases, facets, folder
 * trees and inbound links, and then tests unique slugs on the same kind of state. stateOf builds
 * the vault and ids reduces a record list to its ids, so that expected results read as plain
 * strings.
 */
#include "core/records/state/lookups.hpp"

#include "core/records/state/slug.hpp"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

// The expected lists below follow the order in which the literals are given here.
StatePtr stateOf(std::initializer_list<const char*> records) {
  std::vector<RecordPtr> list;
  for (const char* r : records) list.push_back(makeRecord(boost::json::parse(r).as_object()));
  return makeState(list);
}

std::vector<std::string> ids(const RecordList& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.emplace_back(r->id());
  return out;
}

TEST(Lookups, AliasesNeverCaptureAnExistingRecord) {
  StatePtr s = stateOf({
      R"({"id":"item:a","type":"item","slug":"a","ids":["item:b","todo:gone"]})",
      R"({"id":"item:b","type":"item","slug":"b"})",
  });
  // item:a claims item:b as an alias, but item:b exists, so its own record must win.
  EXPECT_EQ(resolveRecord(*s, "item:b")->id(), "item:b");
  EXPECT_EQ(resolveId(*s, "todo:gone"), "item:a");
  EXPECT_EQ(resolveRecord(*s, "todo:none"), nullptr);
  EXPECT_EQ(getRecord(*s, ""), nullptr);
}

TEST(Lookups, FacetsAndViewKinds) {
  StatePtr s = stateOf({
      R"({"id":"todo:1","type":"item","body":{"folder":"folder:x","slug":"n"},"task":{"status":"todo"}})",
      R"({"id":"note:2","type":"item","task":{"status":"todo"},"reminders":[]})",
      R"({"id":"item:3","type":"item","time":{"start":"2026-01-01"},"reminders":[{"key":"r1"}]})",
      R"({"id":"person:p","type":"person","slug":"p","body":{}})",
  });
  struct Case {
    const char* id;
    std::string_view kind, first;
  };
  // person:p has a `body`, yet its first facet is empty because only items have facets.
  for (const Case& c : {Case{"todo:1", "note", "body"}, Case{"note:2", "todo", "task"},
                        Case{"item:3", "event", "time"}, Case{"person:p", "person", ""}}) {
    RecordPtr r = s->record(c.id);
    EXPECT_EQ(viewKind(*r), c.kind) << c.id;
    EXPECT_EQ(firstFacet(*r), c.first) << c.id;
  }
  EXPECT_FALSE(hasFacet(*s->record("note:2"), "reminders"));  // an empty list is no facet
  EXPECT_EQ(ids(withFacet(*s, "task")), (std::vector<std::string>{"todo:1", "note:2"}));
  EXPECT_TRUE(hasKind(*s->record("todo:1"), "todo"));
  // The slug "n" sits only inside `body`, so this also covers the nested slug.
  EXPECT_EQ(itemBySlug(*s, "n")->id(), "todo:1");
}

// folder:x and folder:y name each other as parent, which would loop forever without the visited
// check.
TEST(Lookups, ChildrenAndFolderPathsSurviveCycles) {
  StatePtr s = stateOf({
      R"({"id":"folder:a","type":"folder","slug":"a","parent":null,"title":"A","dir":"a","role":"inbox"})",
      R"({"id":"folder:b","type":"folder","slug":"b","parent":"folder:a","title":null,"dir":"bee"})",
      R"({"id":"folder:x","type":"folder","slug":"x","parent":"folder:y","title":"X","dir":"x"})",
      R"({"id":"folder:y","type":"folder","slug":"y","parent":"folder:x","title":"Y","dir":"y"})",
      R"({"id":"person:p","type":"person","slug":"p","folder":"folder:b"})",
      R"({"id":"item:n","type":"item","slug":"n","body":{"folder":"folder:b"}})",
      R"({"id":"item:t","type":"item","slug":"t","task":{}})",
      R"({"id":"topic:top","type":"topic","slug":"top","folder":""})",
  });
  EXPECT_EQ(ids(childrenOf(*s, "folder:b")), (std::vector<std::string>{"person:p", "item:n"}));
  // A null parent and an empty `folder` both mean the top level; item:t has neither a folder nor a
  // body and must not appear.
  EXPECT_EQ(ids(childrenOf(*s, "")), (std::vector<std::string>{"folder:a", "topic:top"}));
  EXPECT_EQ(ids(folderPath(*s, "folder:b")), (std::vector<std::string>{"folder:a", "folder:b"}));
  // folder:b has a null title, so its `dir` stands in.
  EXPECT_EQ(folderPathTitles(*s, "folder:b"), (std::vector<std::string>{"A", "bee"}));
  EXPECT_EQ(ids(folderPath(*s, "folder:x")), (std::vector<std::string>{"folder:y", "folder:x"}));
  // The climb stops at once on a record that isn't a folder, even though person:p lies in
  // folder:b.
  EXPECT_TRUE(folderPath(*s, "person:p").empty());
  EXPECT_EQ(folderByRole(*s, "inbox")->id(), "folder:a");
  EXPECT_EQ(folderByRole(*s, "daily"), nullptr);
}

TEST(Lookups, InboundLinksResolveAliasesOncePerRow) {
  StatePtr s = stateOf({
      R"({"id":"person:p","type":"person","slug":"p","ids":["person:old"]})",
      R"({"id":"item:1","type":"item","slug":"1","links":{"people":["person:old","person:p"],"about":"person:p"}})",
      R"({"id":"item:2","type":"item","slug":"2","links":{"project":"project:missing"}})",
  });
  const auto& in = inboundLinks(*s);
  // item:1 names the person three times: the alias and the id under `people` collapse into one
  // row, and `about` adds the second.
  ASSERT_EQ(in.at("person:p").size(), 2u);
  EXPECT_EQ(in.at("person:p")[0].rel, "item.people");
  EXPECT_EQ(in.at("person:p")[1].rel, "item.about");
  // The project isn't in the vault, so the link is kept under the id as written.
  EXPECT_EQ(in.at("project:missing")[0].from, "item:2");
  // Comparing addresses shows that the second call returned the same index, not an equal copy.
  EXPECT_EQ(&inboundLinks(*s), &in);  // cached on the state
}

TEST(UniqueSlug, Namespaces) {
  StatePtr s = stateOf({
      R"({"id":"org:a","type":"org","slug":"ana"})",
      R"({"id":"project:a","type":"project","slug":"tom"})",
      R"({"id":"item:a","type":"item","slug":"x","body":{"slug":"meeting"}})",
      R"({"id":"project:u","type":"project","slug":"untitled"})",
  });
  // The org's slug blocks a person from taking "ana", while the project's "tom" in the next check
  // does not block one.
  EXPECT_EQ(uniqueSlug(*s, "person", "ana", ""), "ana-2");
  EXPECT_EQ(uniqueSlug(*s, "person", "tom", ""), "tom");
  // item:a is "x" at the top level, so the clash comes from its `body.slug`.
  EXPECT_EQ(uniqueSlug(*s, "item", "meeting", ""), "meeting-2");
  // Passing the record's own id as the last argument lets it keep the slug it already has.
  EXPECT_EQ(uniqueSlug(*s, "item", "meeting", "item:a"), "meeting");
  // An empty base becomes "untitled". The project holding that slug doesn't affect a topic, but a
  // second project gets the suffix.
  EXPECT_EQ(uniqueSlug(*s, "topic", "", ""), "untitled");
  EXPECT_EQ(uniqueSlug(*s, "project", "", ""), "untitled-2");
}

}  // namespace
}  // namespace vemo
