// Feeds arbitrary bytes to the vault document check: every input gives a document or a message,
// never a crash, a hang or unbounded recursion; and the one-pass reading agrees with the
// whole-value reading (it vouches only for documents that pass, and then reads the same records,
// texts, members and bodies).
#include "core/records/document/vault_document.hpp"
#include "core/records/document/vault_document_testing.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string difference = vemo::readingDifference(bytes);
  if (!difference.empty()) {
    std::fprintf(stderr, "the readings disagree: %s\n", difference.c_str());
    __builtin_trap();
  }
  auto result = vemo::readVaultDocument(bytes);
  if (result) {
    // A record's text is a JSON object.
    for (const auto& r : result->recs) {
      if (r->json().empty() || r->json().front() != '{' || r->json().back() != '}') __builtin_trap();
    }
  }
  return 0;
}
