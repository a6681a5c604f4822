/*
 * Finds a packed file by its path and adds up the table's sizes.
 */
#include "host/assets/asset_table.hpp"

namespace vemo::host {

const Asset* AssetTable::find(std::string_view path) const {
  // An empty table has no slot to read.
  if (assets_.empty()) return nullptr;
  const Asset& candidate = assets_[hash_.slot(path)];
  // Unknown paths also hash to some slot.
  return candidate.path == path ? &candidate : nullptr;
}

std::size_t AssetTable::compressedBytes() const {
  std::size_t total = 0;
  for (const Asset& asset : assets_) total += asset.compressed.size();
  return total;
}

std::size_t AssetTable::plainBytes() const {
  std::size_t total = 0;
  for (const Asset& asset : assets_) total += asset.plainSize;
  return total;
}

}  // namespace vemo::host
