#include <brotli/decode.h>

#include "host/assets/asset_table.hpp"

namespace vemo::host {

std::optional<std::string> decompress(const Asset& asset) {
  // The plain size is known, so one exact buffer: a stream that wants more room, or ends
  // short of it, is damaged.
  std::string plain(asset.plainSize, '\0');
  std::size_t decoded = plain.size();
  const BrotliDecoderResult result =
      BrotliDecoderDecompress(asset.compressed.size(), asset.compressed.data(), &decoded,
                              reinterpret_cast<std::uint8_t*>(plain.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != asset.plainSize) return std::nullopt;
  return plain;
}

}  // namespace vemo::host
