#pragma once
// The page's open vault session, for calls that answer from its current state (catalogue,
// calendar queries) without reading the document again. Without an open vault it raises
// calls::BadArguments, a fault on the caller's side.
#include "core/vault/vault_session.hpp"

namespace vemo {

VaultSession& openVaultSession();

// A document `vault.checkDocument` read whole, kept for a `session.open` of the same bytes (one
// at a time; the next keeping check replaces it, opening takes it, and closing drops it).
void keepCheckedDocument(std::shared_ptr<const std::string> bytes, VaultDocument read);

}  // namespace vemo
