#include "core/text/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vemo::text {
namespace {

// Counted eight bytes at a time, so multi-byte characters are placed across every word boundary.
TEST(Utf8, CodePointCountAcrossWordBoundaries) {
  const std::string pieces[] = {"a", "ž", "€", "😀", "\xff", "\x80"};
  const std::size_t counts[] = {1, 1, 1, 1, 1, 0};  // a stray continuation byte starts nothing
  for (std::size_t lead = 0; lead < 9; ++lead) {
    for (std::size_t p = 0; p < std::size(pieces); ++p) {
      std::string text(lead, 'x');
      for (int k = 0; k < 3; ++k) text += pieces[p];
      text += "tail";
      EXPECT_EQ(codePointCount(text), lead + 3 * counts[p] + 4) << lead << " " << p;
    }
  }
  EXPECT_EQ(codePointCount(""), 0u);
  EXPECT_EQ(codePointCount("Čez žabo, ki skače čez plot"), 27u);
}

TEST(Utf8, ReaderAndWhiteSpace) {
  Utf8Reader r("a\xc5\xbe\xff");
  EXPECT_EQ(r.next(), U'a');
  EXPECT_EQ(r.next(), U'ž');
  EXPECT_EQ(r.next(), kReplacement);
  EXPECT_TRUE(r.done());
  for (char32_t c : {U' ', U'\t', U'\n', U'\u00A0', U'\u2009', U'\u3000', U'\uFEFF'}) EXPECT_TRUE(isWhiteSpace(c));
  for (char32_t c : {U'a', U'\u0085', U'\u00AD', U'\u200B'}) EXPECT_FALSE(isWhiteSpace(c));
}

}  // namespace
}  // namespace vemo::text
