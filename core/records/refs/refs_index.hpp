#pragma once
// The reference index: what the words of a text resolve to, and the keys a record answers to.
//
// One pass over all records, oldest `created` first (ties by id), builds five maps, cached on
// the state as `lookup`:
//
//   title    normalised page title → id    (pages and items with a body; the first wins)
//   alias    normalised alias → id         (the same records' `aliases`; the first wins)
//   handle   lower-cased handle → id       (people and organisations; the first wins)
//   tag      lower-cased tag → id          (places and projects; the first wins)
//   invoice  {number}/{year} → id          (invoices with a number; the last wins)
//
//   resolveRef(state, "page:garden plan")   // a title first, then an alias
//   resolveRef(state, "person:ana")         // a handle
//   recordKeys(*person, state)              // {"page:ana novak", "person:ana"}
//
// `refText` is the text of a record that references are read from.
#include "core/records/state/record.hpp"
#include "core/records/state/vault_state.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vemo {

struct RefIndex {
  using Map = std::unordered_map<std::string, std::string>;
  Map title, alias, handle, tag, invoice;
};

const RefIndex& refIndex(const VaultState& state);

// The id a key resolves to: `page:` by title then alias, `person:` by handle, `tag:` by tag,
// `invoice:` by number; anything else resolves to nothing.
std::optional<std::string> resolveRef(const VaultState& state, std::string_view key);

// A page record's `title`, an item's title when it has a body, else none.
std::optional<std::string_view> pageTitle(const Record& record);

// The keys references to this record use. An alias counts only when no record has it as a
// title and the alias map gives it to this record.
std::vector<std::string> recordKeys(const Record& record, const VaultState& state);

// A page record's body; an invoice's `internalNote`; an item's task title, body and event
// description, in that order, one per line; none for other records.
std::optional<std::string> refText(const Record& record, const VaultState& state);

}  // namespace vemo
