#pragma once
// The page files packed into the executable: a read-only table of Brotli-compressed files
// indexed by a perfect hash over their absolute paths.
//
//   const vemo::host::Asset* asset = vemo::host::pageAssets().find("/index.html");
//   if (asset) {
//     std::optional<std::string> body = vemo::host::decompress(*asset);  // nullopt if damaged
//     // serve *body as asset->contentType
//   }
//
// The tables are generated at build time by vemo-asset-packer (see vemo_packed_assets in
// host/assets/CMakeLists.txt); the compressed bytes live in read-only data and are never
// modified, so every response decompresses its entry afresh. Nothing here is tied to a window
// system: the GTK scheme handler and the loopback page server answer from the same table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/asset_packer/perfect_hash.hpp"

namespace vemo::host {

struct Asset {
  std::string_view path;         // "/assets/index-AbCd1234.js"
  std::string_view contentType;  // "text/javascript; charset=utf-8"
  std::span<const std::uint8_t> compressed;
  std::size_t plainSize = 0;
};

class AssetTable {
 public:
  // `assets` in slot order: assets[hash.slot(p)] is the only entry path p can be.
  constexpr AssetTable(std::span<const Asset> assets, PerfectHashView hash)
      : assets_(assets), hash_(hash) {}

  // One hash and one key comparison; nullptr when `path` is not packed.
  const Asset* find(std::string_view path) const;

  // Every packed file, in slot order.
  std::span<const Asset> all() const { return assets_; }

  // The sums over all files, for reports and benchmarks.
  std::size_t compressedBytes() const;
  std::size_t plainBytes() const;

 private:
  std::span<const Asset> assets_;
  PerfectHashView hash_;
};

// The page build (Vite output), generated; linked from the target vemo_page_assets.
const AssetTable& pageAssets();

// The plain bytes of `asset`; nullopt when the stream is not valid Brotli or does not
// decode to exactly plainSize bytes.
std::optional<std::string> decompress(const Asset& asset);

}  // namespace vemo::host
