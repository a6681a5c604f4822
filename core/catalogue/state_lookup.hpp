#pragma once
// The title and handle checks (page_titles.hpp) read other records through RecordLookup; this
// serves them from a vault state, so an operation checks against its working state:
//
//   StateLookup lookup(ctx.state());
//   auto title = checkTitle(lookup, "person", "Ana Novak", "folder:wiki-people", {});
#include "core/records/refs/page_titles.hpp"
#include "core/records/state/vault_state.hpp"

namespace vemo {

class StateLookup final : public RecordLookup {
 public:
  explicit StateLookup(const VaultState& state) : state_(state) {}
  void forEachRecord(const std::function<void(const boost::json::object&)>& fn) const override;
  const boost::json::object* findById(std::string_view id) const override;

 private:
  const VaultState& state_;
};

}  // namespace vemo
