#pragma once
// The check a document passes when it comes out of an envelope or goes into one.
//
// A document whose `version` is 2 goes through the version-2 document check; any other goes
// through the version-1 check for the product kind (a version-1 vault is only ever read,
// converted and then saved as version 2):
//
//   auto r = checkVaultDocument(bytes, "calendar");
//   if (!r.ok()) show(r.message());   // "Invalid Atrium vault", "Invalid item", …
//   else if (r.value() == 1) convert before opening;
//
// Bytes that are not JSON are refused with the JSON parser's message.
#include "core/records/document/vault_document.hpp"
#include "core/time/or_message.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// The document's version (1 or 2) when it passes, else the first failing check's message.
OrMessage<int> checkVaultDocument(std::string_view bytes, std::string_view kind);

// The same check, keeping what it read: a version-2 document that passes comes back read as a
// session opens it (its records reading their texts from `bytes`), since a decrypted vault is
// checked and then opened, and reading 5 MiB twice cost more than decrypting it.
struct CheckedDocument {
  int version = 0;
  std::optional<VaultDocument> read;  // for version 2
};
OrMessage<CheckedDocument> readCheckedDocument(std::shared_ptr<const std::string> bytes, std::string_view kind);

// The version-2 check alone: nullopt when the document passes, else the message the check above
// gives a version-2 document.
std::optional<std::string> version2Refusal(std::string_view bytes);

}  // namespace vemo
