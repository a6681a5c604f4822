/*
 * Checks the id functions at the edges of their rules: lengths just inside and just outside the
 * limits, wrong prefixes and extra colons.
 */
#include "core/records/state/record_id.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

TEST(RecordId, ShapeOfAnId) {
  struct Case {
    std::string id;
    bool valid;
  };
  // One prefix letter, the colon and exactly 200 characters, the longest rest allowed; the case
  // with one more "a" has 201 and must fail.
  const std::string longest = "x:" + std::string(200, 'a');
  for (const Case& c : {Case{"person:ana", true}, Case{"note:2026-03-14", true},
                        Case{"folder:wiki-people", true}, Case{"a:b:c", true}, Case{longest, true},
                        Case{longest + "a", false}, Case{"person:", false}, Case{":ana", false},
                        Case{"Person:ana", false}, Case{"per1son:ana", false}, Case{"person:a b", false},
                        Case{"person:a\u00a0b", false}, Case{"ana", false}, Case{"", false}}) {
    // The id is printed on failure because all cases share this one line.
    EXPECT_EQ(isRecordId(c.id), c.valid) << c.id;
  }
}

TEST(RecordId, KindMapsViewPrefixesToItem) {
  EXPECT_EQ(idKind("todo:01abc"), "item");
  EXPECT_EQ(idKind("event:x"), "item");
  EXPECT_EQ(idKind("note:2026-03-14"), "item");
  EXPECT_EQ(idKind("item:x"), "item");
  EXPECT_EQ(idKind("person:me"), "person");
  EXPECT_EQ(idKind("nocolon"), "");
  // Only the first colon splits, so the second one stays in the local part.
  EXPECT_EQ(localPart("note:a:b"), "a:b");
}

TEST(RecordId, MailThreads) {
  EXPECT_TRUE(isMailThreadId("mail:t_abcdefgh23456723"));
  EXPECT_FALSE(isMailThreadId("mail:t_abcdefgh2345672"));   // 15 characters
  EXPECT_FALSE(isMailThreadId("mail:t_abcdefgh23456781"));  // 8 is not in the alphabet
  // The upper limit from both sides: 65 characters fail and 64 pass.
  EXPECT_FALSE(isMailThreadId("mail:t_" + std::string(65, 'a')));
  EXPECT_TRUE(isMailThreadId("mail:t_" + std::string(64, 'a')));
}

}  // namespace
}  // namespace vemo
