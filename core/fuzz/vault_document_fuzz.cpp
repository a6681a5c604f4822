// Feeds arbitrary bytes to the vault document check: every input gives a document or a message,
// never a crash, a hang or unbounded recursion.
#include "core/records/vault_document.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto result = vemo::readVaultDocument(bytes);
  if (result) {
    // A document that passed has one text slot per record, each empty or a JSON object.
    if (result->recTexts.size() != result->recs.size()) __builtin_trap();
    for (std::string_view text : result->recTexts) {
      if (!text.empty() && (text.front() != '{' || text.back() != '}')) __builtin_trap();
    }
  }
  return 0;
}
