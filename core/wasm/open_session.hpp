#pragma once
// The page's open vault session, for calls that answer from its current state (catalogue,
// calendar queries) without reading the document again. Without an open vault it raises
// calls::BadArguments, a fault on the caller's side.
#include "core/vault/vault_session.hpp"

namespace vemo {

VaultSession& openVaultSession();

}  // namespace vemo
