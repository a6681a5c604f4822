#pragma once
// Unique slugs: readable keys for routes and wiki links, unique within a namespace.
//
// `person` and `org` share the namespace `people`; every other type is its own namespace
// (items use `item`, so a note slug is unique among all items). The taken set holds each other
// record's `slug` and `body.slug`:
//
//   uniqueSlug(state, "person", "ana", "")   // "ana", or "ana-2" when an org holds "ana"
//   uniqueSlug(state, "project", "", "")     // "untitled", then "untitled-2"
#include "core/records/state/vault_state.hpp"

#include <string>
#include <string_view>

namespace vemo {

std::string_view slugNamespace(std::string_view type);

// `ownerId` is the record that will own the slug (its own slugs are not taken), or empty.
std::string uniqueSlug(const VaultState& state, std::string_view type, std::string_view base,
                       std::string_view ownerId);

}  // namespace vemo
