/*
 * Finds a free slug by collecting the slugs of all other records in the same namespace, then
 * trying the wished one and numbered variants of it until one is not in that set.
 */
#include "core/records/state/slug.hpp"

#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"

#include <unordered_set>

namespace vemo {

std::string_view slugNamespace(std::string_view type) {
  return type == "person" || type == "org" ? std::string_view("people") : type;
}

std::string uniqueSlug(const VaultState& state, std::string_view type, std::string_view base,
                       std::string_view ownerId) {
  std::string_view space = slugNamespace(type);
  // Holds views into the records, which the state keeps alive during the call.
  std::unordered_set<std::string_view> taken;
  state.recs().forEach([&](std::string_view id, const RecordPtr& r) {
    if (id == ownerId || slugNamespace(r->type()) != space) return;
    taken.insert(r->stringField("slug"));
    if (const auto* body = r->field("body")) {
      if (const auto* s = member(*body, "slug"); s && s->is_string()) taken.insert(s->get_string());
    }
  });
  std::string candidate = base.empty() ? "untitled" : std::string(base);
  if (!taken.count(candidate)) return candidate;
  // Numbering starts at 2: with "ana" and "ana-2" taken the result is "ana-3". The set is finite,
  // so the loop ends.
  for (int n = 2;; ++n) {
    std::string next = candidate + "-" + std::to_string(n);
    if (!taken.count(next)) return next;
  }
}

}  // namespace vemo
