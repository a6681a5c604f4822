/*
 * Answers quick add's lookups from a vault state: tags and handles become prefixed references for
 * the index, and suggestions come from a scan of the person records.
 */
#include "core/calendar/quick_add_state.hpp"

#include "core/records/state/lookups.hpp"
#include "core/records/refs/refs_index.hpp"

namespace vemo {

std::optional<std::string> StateQuickAddLookup::contextByTag(std::string_view tag) const {
  return resolveRef(state_, "tag:" + std::string(tag));
}

// The prefix names the kind of reference, not the type of the result: person:acme can lead to
// org:acme.
std::optional<std::string> StateQuickAddLookup::personByHandle(std::string_view handle) const {
  return resolveRef(state_, "person:" + std::string(handle));
}

std::vector<QuickAddPerson> StateQuickAddLookup::suggestablePersons() const {
  std::vector<QuickAddPerson> out;
  for (const auto& r : listOfType(state_, "person")) {
    const auto* archived = r->field("archived");
    // A null archived field counts as not archived; any other value leaves the person out.
    if (archived != nullptr && !archived->is_null()) continue;
    const auto* isYou = r->field("isYou");
    if (isYou != nullptr && isYou->is_bool() && isYou->get_bool()) continue;
    out.push_back({std::string(r->id()), std::string(r->stringField("title")), std::string(r->stringField("handle"))});
  }
  return out;
}

}  // namespace vemo
