/*
 * Feeds short texts to `findRefs` and compares what comes back. The first test compares whole
 * references, the table tests compare just the keys through `keysOf`, and the last two cover
 * offsets and broken UTF-8. Table rows are independent, so a new rule needs just a new row.
 */
#include "core/records/refs/refs.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

// Keeps order and duplicates, so a row also fails on an extra, missing or misplaced reference.
std::vector<std::string> keysOf(std::string_view text) {
  std::vector<std::string> keys;
  for (const auto& r : findRefs(text)) keys.push_back(r.key);
  return keys;
}

TEST(FindRefs, TheFourKindsInTextOrder) {
  const auto refs = findRefs("see [[Garden plan|the plan]] and @Ana-Marija- #Home 12/26");
  // `ASSERT_EQ` ends the test on a wrong count, before the indexing below could run past the end.
  ASSERT_EQ(refs.size(), 4u);
  // "see " takes 4 units and the link 24, hence 4 to 28. The mention below keeps its last dash in
  // `raw` but not in the key.
  EXPECT_EQ(refs[0], (TextRef{"wikilink", "[[Garden plan|the plan]]", "page:garden plan", "Garden plan",
                              "the plan", 4, 28}));
  EXPECT_EQ(refs[1], (TextRef{"mention", "@Ana-Marija-", "person:ana-marija", "ana-marija", std::nullopt, 33, 45}));
  EXPECT_EQ(refs[2], (TextRef{"tag", "#Home", "tag:home", "home", std::nullopt, 46, 51}));
  EXPECT_EQ(refs[3], (TextRef{"invoice", "12/26", "invoice:12/2026", "12/2026", std::nullopt, 52, 57}));
}

struct Case {
  std::string name;
  std::string text;
  std::vector<std::string> keys;
};

// Neighbouring characters decide: a mention counts after "(" but not after a dot, while a tag does
// count after a dot. Overlong input differs too: a handle is cut at 64 characters, but a title of
// 201 gives no reference.
TEST(FindRefs, BoundaryRules) {
  const std::vector<Case> cases = {
      {"mail address", "write to ana@example.com", {}},
      {"mention after punctuation", "(@bob) and x.@no /@no -@no &@no @@no", {"person:bob"}},
      {"mention starting with a digit", "@2b", {"person:2b"}},
      {"mention stops at underscore", "@ana_b", {"person:ana"}},
      {"tag after letter", "x#y", {}},
      {"tag starting with a digit", "#1abc", {}},
      {"tag after dot is a tag", "end.#home", {"tag:home"}},
      {"tag after tag sign", "##home", {}},
      {"handle cut at 64", "@" + std::string(70, 'a'), {"person:" + std::string(64, 'a')}},
      {"invoice with full year", "Invoice 7/2026.", {"invoice:7/2026"}},
      {"invoice leading zeros", "007/26", {"invoice:7/2026"}},
      {"date is no invoice", "1/26/27", {}},
      {"four digits are no invoice", "1234/26", {}},
      {"year 2126 is no four-digit year", "5/2126", {}},
      {"invoice after dot", "v.12/26", {}},
      {"invoice followed by word", "12/26a", {}},
      {"empty wiki target", "[[   ]] [[|x]]", {}},
      {"wiki target trimmed and folded", "[[  Čez Polje ]]", {"page:cez polje"}},
      {"wiki label may hold a bar", "[[A|b|c]]", {"page:a"}},
      {"wiki never spans lines", "[[A\nB]]", {}},
      {"wiki target over 200", "[[" + std::string(201, 'x') + "]]", {}},
      {"wiki target of 200", "[[" + std::string(200, 'x') + "]]", {"page:" + std::string(200, 'x')}},
      {"words inside a wiki link are its title", "[[Trip #home @ana]]", {"page:trip #home @ana"}},
      {"bracket inside target", "[[a[b]] [[c]]", {"page:c"}},
  };
  for (const auto& c : cases) EXPECT_EQ(keysOf(c.text), c.keys) << c.name;
}

// A fence closes on its own symbol, at least as long as the opening. In the tilde row "~~~~"
// opens, the backticks and the shorter "~~~" don't close it, and "~~~~~" does, so just `@d` is
// found.
TEST(FindRefs, NothingInsideCode) {
  const std::vector<Case> cases = {
      {"fenced block", "@a\n```\n@b #c [[d]]\n```\n@e", {"person:a", "person:e"}},
      {"tilde fence needs same symbol", "~~~~\n```\n@b\n~~~\n@c\n~~~~~\n@d", {"person:d"}},
      {"indented fence", "   ```js\n@b\n```\n@c", {"person:c"}},
      {"four spaces are no fence", "    ```\n@b", {"person:b"}},
      {"unclosed fence hides the rest", "```\n@b\n@c", {}},
      {"inline span", "@a `@b` @c", {"person:a", "person:c"}},
      {"double backtick span", "``x ` @b`` @c", {"person:c"}},
      {"unclosed span is text", "`@a and @b", {"person:a", "person:b"}},
      {"wiki link cut by a span", "[[a `b` c]]", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keysOf(c.text), c.keys) << c.name;
}

TEST(FindRefs, PositionsCountUtf16Units) {
  const auto refs = findRefs("😀 č\n#tag");
  ASSERT_EQ(refs.size(), 1u);
  // The emoji takes two units, and the space, the letter and the newline one each: 5. Counted in
  // bytes it would be 8.
  EXPECT_EQ(refs[0].start, 5u);
  EXPECT_EQ(refs[0].end, 9u);
}

TEST(FindRefs, MalformedBytesNeverCrash) {
  const std::string text = "\xff@ana \xc3 [[x\xe2]] 1/26";
  // The stray byte before "@ana" doesn't block the mention, and the cut-off sequence in the title
  // becomes U+FFFD, the three bytes expected here.
  EXPECT_EQ(keysOf(text), (std::vector<std::string>{"person:ana", "page:x\xef\xbf\xbd", "invoice:1/2026"}));
}

}  // namespace
}  // namespace vemo
