/*
 * Checks the packed lookup table and its decompression against a small fixture page kept on disk.
 * One test walks the page folder and compares it with the table in both directions; the others
 * probe exact slots, misses, an empty table and damaged entries. The tests only read the shared
 * table, so their order does not matter.
 */
#include "host/assets/asset_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "host/assets/testdata/fixture_assets.hpp"
#include "tools/asset_packer/content_type.hpp"

namespace vemo::host {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AssetTable, EveryFixtureFileRoundTrips) {
  const fs::path root = VEMO_FIXTURE_PAGE_DIR;
  std::set<std::string> packed;
  // The iterator is spelled out because pruning a folder needs `disable_recursion_pending` on the
  // iterator itself, which a range-based loop hides.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->path().filename().string().starts_with('.')) {
      // Without the pruning, `.vite/manifest.json` would be visited, as its own name has no
      // leading dot, and the lookup below would fail.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file()) continue;
    const std::string key = "/" + it->path().lexically_relative(root).generic_string();
    const Asset* asset = fixtureAssets().find(key);
    ASSERT_NE(asset, nullptr) << key;
    EXPECT_EQ(asset->path, key);
    EXPECT_EQ(asset->contentType, contentTypeFor(key));
    EXPECT_EQ(decompress(*asset), readFile(it->path())) << key;
    packed.insert(key);
  }
  EXPECT_TRUE(packed.contains("/assets/empty.json"));
  // Each walked file was found above, so equal counts mean the table holds nothing beyond them.
  EXPECT_EQ(fixtureAssets().all().size(), packed.size());  // dot folders are not packed
  EXPECT_EQ(fixtureAssets().find("/.vite/manifest.json"), nullptr);
}

TEST(AssetTable, EntriesSitAtTheirOwnSlots) {
  for (const Asset& asset : fixtureAssets().all()) {
    EXPECT_EQ(fixtureAssets().find(asset.path), &asset) << asset.path;
  }
  EXPECT_LT(fixtureAssets().compressedBytes(), fixtureAssets().plainBytes());
}

TEST(AssetTable, UnknownPathsMiss) {
  using namespace std::string_view_literals;
  // The literals keep their full length, so the one ending in `\0` has 12 characters against 11
  // for `/index.html` and must miss.
  for (std::string_view path :
       {""sv, "/"sv, "index.html"sv, "/index.htm"sv, "/index.html/"sv, "/INDEX.HTML"sv,
        "/index.html?v=1"sv, "/index.html\0"sv, "/assets/../index.html"sv,
        "/brand/icon-32.png.map"sv}) {
    EXPECT_EQ(fixtureAssets().find(path), nullptr) << path;
  }
  const std::string huge(1 << 20, '/');
  EXPECT_EQ(fixtureAssets().find(huge), nullptr);
}

TEST(AssetTable, EmptyTableFindsNothing) {
  const AssetTable empty({}, PerfectHashView{});
  EXPECT_EQ(empty.find("/index.html"), nullptr);
}

// A plain size one too small makes the decoder run out of room. One too large lets it succeed with
// a smaller count, which the size comparison in `decompress` then rejects.
TEST(Decompress, DamagedEntriesGiveNothing) {
  const Asset* script = fixtureAssets().find("/assets/index-AbCd1234.js");
  ASSERT_NE(script, nullptr);
  const std::vector<std::uint8_t> garbage(64, 0xff);
  const struct {
    const char* name;
    Asset asset;
  } cases[] = {
      {"truncated", {script->path, script->contentType,
                     script->compressed.first(script->compressed.size() / 2), script->plainSize}},
      {"empty stream", {script->path, script->contentType, {}, script->plainSize}},
      {"plain size too small", {script->path, script->contentType, script->compressed,
                                script->plainSize - 1}},
      {"plain size too large", {script->path, script->contentType, script->compressed,
                                script->plainSize + 1}},
      {"not brotli", {script->path, script->contentType, garbage, 10}},
  };
  for (const auto& c : cases) EXPECT_EQ(decompress(c.asset), std::nullopt) << c.name;
}

}  // namespace
}  // namespace vemo::host
