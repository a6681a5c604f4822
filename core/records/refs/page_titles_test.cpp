/*
 * Checks the title rules, the numbering of handles and tags and the starting fields of new pages.
 * The tests run on the baseline vault from newVault plus a few added records, read through
 * RecordListLookup. That lookup keeps a reference, so the vector must outlive it and later
 * additions show through it.
 */
#include "core/records/refs/page_titles.hpp"

#include "core/records/document/baseline.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

boost::json::object rec(std::string_view text) { return boost::json::parse(text).as_object(); }

TEST(CheckTitle, DuplicatesWithHints) {
  auto vault = newVault();
  // The body title "ideas" competes here, not the outer title "Event".
  vault.push_back(rec(R"({"id":"item:1","type":"item","title":"Event","body":{"folder":"folder:notes-ideas","title":"ideas"}})"));
  RecordListLookup lookup(vault);

  auto r = checkTitle(lookup, "note", "  Ideas \t", "folder:notes-ideas", {});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (OpError{"duplicate-title", "A note called ideas exists", "title", "Ideas · Ideas"}));

  // Takes the first hint away. Being archived does not free the title, so the check moves on to a
  // number.
  vault.push_back(rec(R"({"id":"topic:t","type":"topic","title":"Ideas · Ideas","archived":"2026-01-01"})"));
  RecordListLookup taken(vault);
  EXPECT_EQ(checkTitle(taken, "note", "Ideas", "folder:notes-ideas", {}).error().hint, "Ideas 2");
  EXPECT_EQ(checkTitle(taken, "person", "IDEAS", "folder:none", {}).error().hint, "IDEAS · new");
  // Renaming the note itself does not clash with its own title.
  EXPECT_EQ(*checkTitle(lookup, "item", "Ideas", "", "item:1"), "Ideas");
  // A person clashes by its type label.
  EXPECT_EQ(checkTitle(lookup, "project", "me", "", {}).error().message, "A person called Me exists");
  // Folders have no comparable title.
  EXPECT_EQ(*checkTitle(lookup, "folder", "Daily", "", {}), "Daily");
}

TEST(CheckTitle, EmptyAndTooLong) {
  std::vector<boost::json::object> none;
  RecordListLookup lookup(none);
  EXPECT_EQ(checkTitle(lookup, "note", " \n ", "", {}).error(), OpError::invalid("Name can't be empty", "title"));
  // The limit is inclusive: 201 symbols fail, 200 pass.
  EXPECT_EQ(checkTitle(lookup, "note", std::string(201, 'a'), "", {}).error().message, "Name is too long");
  EXPECT_EQ(*checkTitle(lookup, "note", std::string(200, 'a'), "", {}), std::string(200, 'a'));
}

TEST(UniqueKey, HandlesAndTags) {
  auto vault = newVault();
  vault.push_back(rec(R"({"id":"org:a","type":"org","handle":"Ana"})"));
  vault.push_back(rec(R"({"id":"place:a","type":"place","tag":"ana-2"})"));
  RecordListLookup lookup(vault);
  // The organisation's "Ana" blocks "ana" for a person. The place's "ana-2" is a tag and blocks no
  // handle.
  EXPECT_EQ(newPageFields(lookup, "person", "Ana Novak"),
            rec(R"({"handle":"ana-2","tags":[]})"));
  // The owner's own handle is left out, so a record can keep its key.
  EXPECT_EQ(uniqueKey(lookup, "handle", "ana", "org:a"), "ana");
  EXPECT_EQ(uniqueKey(lookup, "tag", "ana", {}), "ana");
  EXPECT_EQ(uniqueKey(lookup, "tag", "", {}), "x");
  EXPECT_EQ(newPageFields(lookup, "org", "Novak d.o.o.").at("handle"), "novak");
}

}  // namespace
}  // namespace vemo
