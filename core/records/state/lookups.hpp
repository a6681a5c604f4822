#pragma once
// Reading the vault: every lookup over a state that views and operations use.
//
// All are pure. Derived indexes are cached on the state (`memo`) under fixed keys (`byType`,
// `children`, `facet:{facet}`, `aliases`, `inbound`, `role:{role}`), so a view that asks again
// on the same state gets the same index without recomputing it.
//
//   resolveRecord(state, "todo:old")   // the record itself, else the record listing it in `ids`
//   viewKind(*item)                     // "note" with a body, else "todo", else "event"
//   folderPath(state, "folder:b")       // [folder:a, folder:b], top level first; stops at cycles
//
// Items are read through their facets: an id with the prefix `todo` may hold a note.
#include "core/records/state/record.hpp"
#include "core/records/state/vault_state.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vemo {

using RecordList = std::vector<RecordPtr>;

RecordPtr getRecord(const VaultState& state, std::string_view id);
RecordPtr resolveRecord(const VaultState& state, std::string_view idOrAlias);
// The id of `resolveRecord`, or empty when nothing resolves.
std::string resolveId(const VaultState& state, std::string_view idOrAlias);

// The note slug of an item: `body.slug`, else `slug`.
std::string_view noteSlugOf(const Record& record);
RecordPtr itemBySlug(const VaultState& state, std::string_view slug);

const RecordList& listOfType(const VaultState& state, std::string_view type);

// The records placed in a folder; an empty id asks for the top level.
const RecordList& childrenOf(const VaultState& state, std::string_view folderId);

// Facets are `body`, `task`, `time`, `links` and `reminders`.
bool hasFacet(const Record& record, std::string_view facet);
const RecordList& withFacet(const VaultState& state, std::string_view facet);
// The first of body, task, time, reminders present, or empty.
std::string_view firstFacet(const Record& item);
std::string_view viewKind(const Record& record);
bool hasKind(const Record& record, std::string_view kind);

// Page records carry a folder and a body; items with a body behave like pages.
bool isPageRecord(const Record& record);
bool isPageLike(const Record& record);

RecordPtr folderByRole(const VaultState& state, std::string_view role);
// The folder of the type's home role, or null.
RecordPtr homeFolder(const VaultState& state, std::string_view type);
// Top level first, ending with the folder itself.
RecordList folderPath(const VaultState& state, std::string_view folderId);
std::vector<std::string> folderPathTitles(const VaultState& state, std::string_view folderId);

struct InboundLink {
  std::string from;
  std::string_view rel;
  std::string_view field;
};
using InboundIndex = std::unordered_map<std::string, std::vector<InboundLink>>;
const InboundIndex& inboundLinks(const VaultState& state);

}  // namespace vemo
