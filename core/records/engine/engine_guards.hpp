#pragma once
// The checks the engine runs after an operation body, before anything is kept.
//
// - `markOutsideNotes`: a note whose text someone other than the owner wrote gets
//   `body.outside` true (without stamping `updated`), and keeps it for good.
// - `checkChangedRecords`: every changed item keeps its invariants; no person or organisation
//   holds an identification number.
// - `checkWikiText`: only the wiki agent writes wiki text (wiki pages, wiki folders, the bodies
//   of people, organisations, places and projects); the owner may still create and delete
//   those pages with an initial body.
#include "core/records/engine/exec_context.hpp"
#include "core/records/engine/op_error.hpp"

#include <vector>

namespace vemo {

Status markOutsideNotes(ExecContext& ctx);
Status checkChangedRecords(const VaultState& state, const std::vector<PatchEntry>& changes);
Status checkWikiText(const ExecContext& ctx, const std::vector<PatchEntry>& changes);

}  // namespace vemo
