#pragma once
// Packing a set of page files into one compressed blob with a perfect-hash table over their
// paths, and writing that as generated sources.
//
//   Pack pack = packFiles({{"/index.html", "<!doctype html>…"}, {"/app.js", "…"}}).pack.value();
//   tableSource(pack, {"pageAssets", "vemo_page_assets_blob", "page"})  // the .cpp with the table
//   blobAssembly("/build/page_blob.bin", "vemo_page_assets_blob")      // the .S that embeds it
//
// Every file is compressed with Brotli at quality 11 over the largest standard window, so the
// stream stays plain RFC 7932 Brotli. The entries are stored in slot order: the table's entry
// at slot s is the file whose key hashes to s, so a lookup reads exactly one entry.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/asset_packer/perfect_hash.hpp"

namespace vemo {

struct PackInput {
  std::string key;    // "/assets/index-AbCd1234.js"
  std::string bytes;  // the file's plain bytes
};

struct PackedEntry {
  std::string key;
  std::string_view contentType;
  std::size_t offset = 0;  // into the blob
  std::size_t size = 0;    // compressed
  std::size_t plainSize = 0;
};

struct Pack {
  std::string blob;                  // every compressed file, in key order
  std::vector<PackedEntry> entries;  // in slot order
  PerfectHash hash;
};

struct PackResult {
  std::optional<Pack> pack;
  std::string error;  // "unknown file type: /notes.md", "duplicate key: /x", …
};

// Fails on an empty set, an unservable key, an unknown extension, a duplicate key or a
// compression failure.
PackResult packFiles(std::vector<PackInput> files);

// Brotli, quality 11, largest standard window. Empty when the encoder fails.
std::optional<std::string> compressBrotli(std::string_view plain);

struct TableNames {
  std::string function;    // the accessor defined in vemo::host, e.g. "pageAssets"
  std::string blobSymbol;  // the assembler symbol of the blob
  std::string origin;      // what the header comment says the table was packed from
};

std::string tableSource(const Pack& pack, const TableNames& names);
std::string blobAssembly(std::string_view blobPath, std::string_view blobSymbol);

}  // namespace vemo
