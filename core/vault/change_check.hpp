#pragma once
// Whether a vault still passes the whole document check after a call, judged from what the call
// changed alone.
//
// A session's document passed the check when it was read (or was made new), and every document
// it prepares is written from a state's records and bodies; so only a changed record or body can
// break a rule, and the rules over the whole vault are few: at most 20000 records, each id once,
// each body belonging to a record. Checking a 5 MiB document again before every save cost more
// than sealing it.
//
//   if (!changesKeepDocumentValid(*next, result.changes))
//     ask the whole check of the new document, which words any refusal
//
// True vouches that the whole check passes. False does not say that it fails: a change this
// does not follow (a record stored under an id that is not its own `id`) is left to it too.
#include "core/records/state/patch.hpp"
#include "core/records/state/vault_state.hpp"

#include <span>

namespace vemo {

bool changesKeepDocumentValid(const VaultState& next, std::span<const PatchEntry> changes);

}  // namespace vemo
