#include "core/text/normalize.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

struct FoldCase {
  const char* text;
  const char* folded;
};

// Expected values are what the page's own String functions give for the same text.
TEST(NormalizeText, FoldsLikeThePage) {
  for (const FoldCase& c : {
           FoldCase{"Čez Đurđevac & Łódź – straße", "cez durdevac & lodz – strasse"},
           FoldCase{"İstanbul", "istanbul"},                       // dot above is a mark
           FoldCase{"ΟΔΟΣ ΟΔΟΣ.", "οδος οδος."},                   // final sigma
           FoldCase{"ΣΑΣ", "σας"},
           FoldCase{"e\u0301te\u0302", "ete"},                     // combining marks
           FoldCase{"\tA\u00a0\u00a0b\u3000 c\n", "a b c"},          // every kind of blank
           FoldCase{"Ærø 😀 X", "æro 😀 x"},                         // no decomposition for æ
           FoldCase{"ẞ", "ß"},  // capital sharp s lower-cases after the ß rule ran
           FoldCase{"Ø Ł Đ ß", "o l d ss"},
           FoldCase{"   ", ""},
           FoldCase{"a\xC3(", "a\uFFFD("},  // ill-formed UTF-8 becomes U+FFFD
       })
    EXPECT_EQ(normalizeText(c.text), c.folded) << c.text;
  EXPECT_EQ(normalizeText(std::string_view("a\0B", 3)), std::string("a\0b", 3));
}

TEST(Slugify, ReducesToAsciiWords) {
  EXPECT_EQ(slugify("Čez Đurđevac & Łódź – straße"), "cez-durdevac-lodz-strasse");
  EXPECT_EQ(slugify("--Hello,  World!--"), "hello-world");
  EXPECT_EQ(slugify("😀 ∞"), "untitled");
  EXPECT_EQ(slugify(""), "untitled");
  EXPECT_EQ(slugify("abc def ghi", 4), "abc");  // cut, then the trailing dash goes
  EXPECT_EQ(slugify(std::string(100, 'a')).size(), 60u);
}

TEST(CompareTitles, SlovenianOrder) {
  EXPECT_LT(compareTitles("cesta", "Čebula"), 0);
  EXPECT_LT(compareTitles("Čebula", "Dom"), 0);
  EXPECT_LT(compareTitles("sova", "Šola"), 0);
  EXPECT_LT(compareTitles("zebra", "Žaba"), 0);
  EXPECT_LT(compareTitles("cesta", "Cesta"), 0);
  EXPECT_EQ(compareTitles("Dom", "Dom"), 0);
  EXPECT_GT(compareTitles("Žaba", "ana"), 0);
}

}  // namespace
}  // namespace vemo
