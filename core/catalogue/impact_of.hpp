#pragma once
// What deleting a record would touch: the records that link to it, by kind, and the notes kept
// in its bound folder. The delete confirmation words its warning from this.
//
//   impactOf(state, "project:garden")
//     → {invoices [], stays [], todos ["todo:1","todo:2"], bills [], projects [], people [],
//        notes 3, total 2}
//
// Only links through relation fields count (the inbound-link index); each linking record once,
// the record itself never. `notes` is not part of `total`.
#include "core/records/state/vault_state.hpp"

#include <boost/json/object.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace vemo {

struct DeleteImpact {
  std::vector<std::string> invoices, stays, todos, bills, projects, people;
  int notes = 0;
  int total = 0;
};

DeleteImpact impactOf(const VaultState& state, std::string_view id);
boost::json::object impactToJson(const DeleteImpact& impact);

// The notes folder bound to the record (its `bind`), or null.
RecordPtr boundFolderOf(const VaultState& state, std::string_view id);

}  // namespace vemo
