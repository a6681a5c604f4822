#include "core/vault/change_check.hpp"

#include "core/records/document/vault_document.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <unordered_set>

namespace vemo {

bool changesKeepDocumentValid(const VaultState& next, std::span<const PatchEntry> changes) {
  if (next.recs().size() > kMaxRecords) return false;
  // The changed records and bodies, in a document of their own: the per-record rules and the
  // bodies' rules see each of them as the whole check would.
  boost::json::object changed = emptyVaultDocument();
  auto& recs = changed["recs"].get_array();
  auto& bodies = changed["bodies"].get_array();
  std::unordered_set<std::string_view> included;
  // A record whose `id` is the id it is stored under: no other record can hold that id, as the
  // state keeps one record per id.
  auto include = [&](const RecordPtr& r, std::string_view storedAs) {
    if (r->id() != storedAs) return false;
    if (included.insert(r->id()).second) recs.push_back(r->fields());
    return true;
  };
  for (const auto& c : changes) {
    if (c.kind == PatchKind::rec) {
      if (c.afterRec) {
        if (!include(c.afterRec, c.id)) return false;
      } else if (next.bodyEntry(c.id)) {
        return false;  // a body left without its record
      }
    } else if (c.afterBody) {
      RecordPtr owner = next.record(c.id);
      if (!owner || !include(owner, c.id)) return false;
      bodies.push_back(boost::json::array{boost::json::string(c.id), boost::json::string(c.afterBody->text)});
    }
  }
  return !checkVaultDocument(boost::json::value(std::move(changed))).has_value();
}

}  // namespace vemo
