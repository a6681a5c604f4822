#include "core/records/state/etag.hpp"

#include "core/base/sha1.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(Sha1, KnownDigestsAcrossBlockBoundaries) {
  struct Case {
    std::string input;
    std::string_view hex;
  };
  const Case cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      // 56 bytes: the length no longer fits in the first padding block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& c : cases) {
    Sha1 whole;
    whole.update(c.input);
    EXPECT_EQ(whole.hexDigest(), c.hex) << c.input.size();
    // Fed in uneven pieces, the digest is the same.
    Sha1 pieces;
    for (std::size_t i = 0; i < c.input.size(); i += 37) pieces.update(std::string_view(c.input).substr(i, 37));
    EXPECT_EQ(pieces.hexDigest(), c.hex) << c.input.size();
  }
}

TEST(BodyEtag, IsTheGitBlobId) {
  EXPECT_EQ(bodyEtag(""), "e69de29bb2d1d6434b8b29ae775ad8c2e48c5391");
  // `printf 'hello\n' | git hash-object --stdin`
  EXPECT_EQ(bodyEtag("hello\n"), "ce013625030ba8dba906f756967f9e9ca394464a");
  // The length counts UTF-8 bytes, not characters: `printf 'č' | git hash-object --stdin`.
  EXPECT_EQ(bodyEtag("\xC4\x8D"), "d5374977803cb387a8db1f80939fc68e2a40ead3");
}

}  // namespace
}  // namespace vemo
