/*
 * Packs small in-memory file sets and checks them the way a lookup reads them: key to slot, slot
 * to entry, entry to a byte range of the blob, and that range back to plain bytes. The round trip
 * runs through the host's decompress, so packer and reader are tested against each other. A second
 * test compares the exact error text of refused sets.
 */
#include "tools/asset_packer/pack.hpp"

#include <gtest/gtest.h>

#include "host/assets/asset_table.hpp"
#include "tools/asset_packer/content_type.hpp"

namespace vemo {
namespace {

std::optional<std::string> unpack(const Pack& pack, const PackedEntry& entry) {
  const host::Asset asset{
      entry.key, entry.contentType,
      {reinterpret_cast<const std::uint8_t*>(pack.blob.data()) + entry.offset, entry.size},
      entry.plainSize};
  return host::decompress(asset);
}

TEST(Pack, StoresEveryFileCompressedAtItsSlot) {
  // The icon is given its length, 11, because it ends in three zero bytes that a plain C-string
  // constructor would drop.
  const std::vector<PackInput> files{
      {"/index.html", "<!doctype html><title>x</title>"},
      {"/assets/index-AbCd1234.js", std::string(20000, 'x') + "export {};"},
      {"/assets/empty.json", ""},
      {"/brand/icon-32.png", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
  };
  const PackResult result = packFiles(files);
  ASSERT_TRUE(result.pack) << result.error;
  const Pack& pack = *result.pack;
  ASSERT_EQ(pack.entries.size(), files.size());

  std::size_t covered = 0;
  for (const PackInput& file : files) {
    const PackedEntry& entry = pack.entries[pack.hash.view().slot(file.key)];
    ASSERT_EQ(entry.key, file.key);
    EXPECT_EQ(entry.contentType, contentTypeFor(file.key));
    EXPECT_EQ(entry.plainSize, file.bytes.size());
    // Must hold before unpack builds a pointer range from these numbers.
    ASSERT_LE(entry.offset + entry.size, pack.blob.size());
    EXPECT_EQ(unpack(pack, entry), file.bytes) << file.key;
    covered += entry.size;
  }
  EXPECT_EQ(covered, pack.blob.size());  // no gaps, no overlaps
  // The script is 20010 plain bytes, nearly all one letter, so a small size shows the stored bytes
  // really are compressed.
  EXPECT_LT(pack.entries[pack.hash.view().slot("/assets/index-AbCd1234.js")].size, 100u);
}

TEST(Pack, RefusesWhatCannotBeServed) {
  const struct {
    std::vector<PackInput> files;
    std::string error;
  } cases[] = {
      {{}, "no files to pack"},
      {{{"/index.html", ""}, {"/README.md", "x"}}, "unknown file type: /README.md"},
      {{{"/index.html", ""}, {"/my page.html", ""}}, "not a servable path: /my page.html"},
      {{{"/index.html", "a"}, {"/index.html", "b"}}, "duplicate key: /index.html"},
  };
  for (const auto& c : cases) {
    const PackResult result = packFiles(c.files);
    EXPECT_FALSE(result.pack);
    EXPECT_EQ(result.error, c.error);
  }
}

}  // namespace
}  // namespace vemo
