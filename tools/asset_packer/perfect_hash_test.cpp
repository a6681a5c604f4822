/*
 * Builds hashes over generated and page-like key sets and checks that keys never share a slot,
 * that a stored key exposes a miss, and that repeated builds agree. The helpers make owned strings
 * and then views of them, since the builder takes views. Further tests cover refused key sets and
 * the hash function on its own.
 */
#include "tools/asset_packer/perfect_hash.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo {
namespace {

std::vector<std::string> moduleKeys(std::size_t n) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < n; ++i) keys.push_back("/assets/module-" + std::to_string(i) + ".js");
  return keys;
}

// The views borrow from `keys`, which must outlive them. The built hash keeps no key text, so the
// returned vector may be a temporary.
std::vector<std::string_view> views(const std::vector<std::string>& keys) {
  return {keys.begin(), keys.end()};
}

class PerfectHashSizes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PerfectHashSizes, EveryKeyHasItsOwnSlotAndNonKeysMissInOneComparison) {
  const std::vector<std::string> keys = moduleKeys(GetParam());
  const PerfectHashBuild built = buildPerfectHash(views(keys));
  ASSERT_TRUE(built.hash) << built.error;
  const PerfectHashView view = built.hash->view();
  ASSERT_EQ(view.size, keys.size());
  // The bucket count is n / 4 rounded up: 100 keys give 25, within the bound of 26.
  EXPECT_LE(view.displacements.size(), keys.size() / 4 + 1);

  // The table a generated AssetTable holds: the key stored at each slot.
  std::vector<std::string> bySlot(keys.size());
  // An empty string marks a free slot, which works because no generated key is empty. After the
  // loop n keys fill n slots, so even the empty miss below meets a real key.
  for (const std::string& key : keys) {
    const std::size_t slot = view.slot(key);
    ASSERT_LT(slot, keys.size());
    ASSERT_TRUE(bySlot[slot].empty()) << key << " shares slot " << slot << " with " << bySlot[slot];
    bySlot[slot] = key;
  }
  for (const std::string& miss : {std::string("/assets/module-x.js"), std::string(""),
                                  std::string("/"), keys.front() + "/", std::string(300, 'a')}) {
    const std::size_t slot = view.slot(miss);
    ASSERT_LT(slot, keys.size());
    EXPECT_NE(bySlot[slot], miss);
  }
}

// Sizes 1 to 3 fit in a single bucket; with one key the only pair to try is (0, 0).
INSTANTIATE_TEST_SUITE_P(Sizes, PerfectHashSizes, ::testing::Values(1, 2, 3, 100, 1000));

TEST(PerfectHash, PacksThePagePathsOfARealBuild) {
  const std::vector<std::string_view> keys{
      "/index.html",          "/assets/index-AbCd1234.js", "/assets/index-AbCd1234.css",
      "/brand/icon-32.png",   "/brand/icon-16.png",        "/brand/favicon.ico",
      "/fonts/inter-latin.woff2", "/fonts/inter-latin-ext.woff2", "/fonts/OFL-Inter.txt"};
  const PerfectHashBuild built = buildPerfectHash(keys);
  ASSERT_TRUE(built.hash) << built.error;
  std::vector<bool> taken(keys.size(), false);
  for (std::string_view key : keys) {
    const std::size_t slot = built.hash->view().slot(key);
    EXPECT_FALSE(taken[slot]) << key;
    taken[slot] = true;
  }
}

TEST(PerfectHash, SameKeysGiveTheSameTable) {
  const std::vector<std::string> keys = moduleKeys(50);
  const PerfectHashBuild a = buildPerfectHash(views(keys));
  const PerfectHashBuild b = buildPerfectHash(views(keys));
  ASSERT_TRUE(a.hash && b.hash);
  EXPECT_EQ(a.hash->seed, b.hash->seed);
  EXPECT_EQ(a.hash->displacements, b.hash->displacements);
}

TEST(PerfectHash, RefusesKeySetsWithoutAPerfectHash) {
  // The equal keys are kept apart, so finding them takes more than comparing neighbours in the
  // given order.
  const std::vector<std::string_view> duplicated{"/a.js", "/b.js", "/a.js"};
  EXPECT_EQ(buildPerfectHash(duplicated).error, "duplicate key: /a.js");
  EXPECT_FALSE(buildPerfectHash(duplicated).hash);
  EXPECT_EQ(buildPerfectHash({}).error, "no keys");
}

TEST(PerfectHash, HashDependsOnSeedLengthAndEveryByte) {
  using namespace std::string_view_literals;
  EXPECT_NE(hashKey("/index.html", 1), hashKey("/index.html", 2));
  // The sv suffix keeps the embedded zero, giving length 9 against 8. The extra byte loads as 0,
  // like an empty tail, so only the length tells the two apart.
  EXPECT_NE(hashKey("abcdefgh"sv, 0), hashKey("abcdefgh\0"sv, 0));
  EXPECT_NE(hashKey("", 0), hashKey("\0"sv, 0));
  // The differing digit is at index 17 of 21, in the tail after two full eight-byte steps.
  EXPECT_NE(hashKey("/assets/a-AbCd1234.js", 0), hashKey("/assets/a-AbCd1235.js", 0));
  static_assert(hashKey("/index.html", 7) == hashKey("/index.html", 7));  // usable at compile time
}

}  // namespace
}  // namespace vemo
