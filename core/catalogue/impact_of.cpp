/*
 * Works out what a deletion would affect by following the links that point at a record and the
 * folder bound to it. The result is plain data, which impactToJson turns into JSON; nothing in the
 * state is changed. The delete operation uses the same boundFolderOf, so the notes counted here
 * are those in the folder it will handle.
 */
#include "core/catalogue/impact_of.hpp"

#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"

#include <unordered_set>

namespace vemo {
namespace {

boost::json::array idList(const std::vector<std::string>& ids) {
  boost::json::array out;
  for (const auto& id : ids) out.emplace_back(id);
  return out;
}

bool isNote(const Record& r) { return r.type() == "note" || (r.type() == "item" && hasFacet(r, "body")); }

}  // namespace

// Returns the first folder whose `bind` matches. The id must be the resolved one, since aliases
// aren't looked up here.
RecordPtr boundFolderOf(const VaultState& state, std::string_view id) {
  for (const auto& f : listOfType(state, "folder")) {
    if (f->stringField("bind") == id) return f;
  }
  return nullptr;
}

DeleteImpact impactOf(const VaultState& state, std::string_view idOrAlias) {
  DeleteImpact impact;
  const std::string resolved = resolveId(state, idOrAlias);
  // An id that resolves to nothing is used as given, so links to it are still found.
  const std::string id = resolved.empty() ? std::string(idOrAlias) : resolved;
  const auto& inbound = inboundLinks(state);
  if (auto it = inbound.find(id); it != inbound.end()) {
    std::unordered_set<std::string_view> seen;
    for (const InboundLink& link : it->second) {
      // A person who links to the record through two fields is counted once, and a link from the
      // record to itself is skipped.
      if (link.from == id || !seen.insert(link.from).second) continue;
      RecordPtr from = getRecord(state, link.from);
      if (!from) continue;
      const std::string_view type = from->type();
      // Linking records of other types fall through and are missing from the total as well.
      if (type == "invoice") impact.invoices.push_back(link.from);
      else if (type == "stay") impact.stays.push_back(link.from);
      else if (type == "item" && hasFacet(*from, "task")) impact.todos.push_back(link.from);
      else if (type == "bill") impact.bills.push_back(link.from);
      else if (type == "project") impact.projects.push_back(link.from);
      else if (type == "person") impact.people.push_back(link.from);
    }
  }
  if (RecordPtr folder = boundFolderOf(state, id)) {
    // Child folders are skipped, though moving the notes on deletion moves them too.
    for (const auto& child : childrenOf(state, folder->id())) impact.notes += isNote(*child) ? 1 : 0;
  }
  impact.total = static_cast<int>(impact.invoices.size() + impact.stays.size() + impact.todos.size() +
                                  impact.bills.size() + impact.projects.size() + impact.people.size());
  return impact;
}

boost::json::object impactToJson(const DeleteImpact& impact) {
  return {{"invoices", idList(impact.invoices)}, {"stays", idList(impact.stays)},
          {"todos", idList(impact.todos)},       {"bills", idList(impact.bills)},
          {"projects", idList(impact.projects)}, {"people", idList(impact.people)},
          {"notes", impact.notes},               {"total", impact.total}};
}

}  // namespace vemo
