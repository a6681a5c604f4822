#pragma once
// Quick add over the open vault: `#tag` and `@handle` words resolve through the reference index
// of the state, and persons are suggested from its people.
//
//   const StateQuickAddLookup lookup(*state);
//   parseQuickAdd("Call @ana #roof tomorrow", today, &lookup)   // people [person:ana], context the roof project
//
// The lookup holds a reference to the state; the state must outlive it.
#include "core/records/state/vault_state.hpp"
#include "core/time/quick_add.hpp"

namespace vemo {

class StateQuickAddLookup final : public QuickAddLookup {
 public:
  explicit StateQuickAddLookup(const VaultState& state) : state_(state) {}
  std::optional<std::string> contextByTag(std::string_view tag) const override;
  std::optional<std::string> personByHandle(std::string_view handle) const override;
  // People that are not archived and not the owner's own page, in vault order.
  std::vector<QuickAddPerson> suggestablePersons() const override;

 private:
  const VaultState& state_;
};

}  // namespace vemo
