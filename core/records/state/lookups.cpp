/*
 * Answers questions about a vault state: which record an id or slug names, what lies in a folder,
 * which facets an item has and who links to a record. Whole-vault scans run inside `state.memo`,
 * and the functions that return references hand out those cached indexes. The facet tests are the
 * base that slugs, folder placement and view kinds build on, and inbound links rely on alias
 * resolution.
 */
#include "core/records/state/lookups.hpp"

#include "core/json/ordered_json.hpp"
#include "core/records/schema/relations.hpp"
#include "core/records/types/type_catalogue.hpp"

#include <unordered_set>

namespace vemo {
namespace {

using Groups = std::unordered_map<std::string, RecordList>;

// A static list, so lookups that return a reference have something lasting to refer to when a key
// is missing.
const RecordList& emptyList() {
  static const RecordList empty;
  return empty;
}

const boost::json::object* objectField(const Record& r, std::string_view key) {
  const auto* v = r.field(key);
  return v ? v->if_object() : nullptr;
}

// Gives an empty view for a null object, a missing key or a value that is not a string; otherwise
// the view points into the record's own JSON.
std::string_view stringIn(const boost::json::object* o, std::string_view key) {
  if (o == nullptr) return {};
  const auto* v = o->if_contains(key);
  return v && v->is_string() ? std::string_view(v->get_string()) : std::string_view();
}

bool isItem(const Record& r) { return r.type() == "item"; }

struct Aliases {
  std::unordered_map<std::string, std::string> ids;
  std::unordered_map<std::string, RecordPtr> slugs;
};

const Aliases& aliases(const VaultState& state) {
  return state.memo<Aliases>("aliases", [&] {
    Aliases a;
    for (const auto& [alias, id] : state.idAliases()) {
      if (!state.record(alias)) a.ids.emplace(alias, id);
    }
    state.recs().forEach([&](std::string_view, const RecordPtr& r) {
      // `emplace` keeps the first entry, so when two notes share a slug the one visited first
      // wins.
      if (isItem(*r) && hasFacet(*r, "body")) a.slugs.emplace(std::string(noteSlugOf(*r)), r);
    });
    return a;
  });
}

}  // namespace

RecordPtr getRecord(const VaultState& state, std::string_view id) { return state.record(id); }

RecordPtr resolveRecord(const VaultState& state, std::string_view idOrAlias) {
  // The direct lookup comes first so that an alias equal to an existing record's id can't redirect
  // to another record.
  if (RecordPtr r = state.record(idOrAlias)) return r;
  if (idOrAlias.empty()) return nullptr;
  // The carried index, not the `aliases` memo: creating a record must not rebuild an index of
  // the whole vault on every working state of an operation.
  const auto& index = state.idAliases();
  auto it = index.find(std::string(idOrAlias));
  // An alias whose target is not in the state gives null, like an unknown alias.
  return it == index.end() ? nullptr : state.record(it->second);
}

std::string resolveId(const VaultState& state, std::string_view idOrAlias) {
  RecordPtr r = resolveRecord(state, idOrAlias);
  return r ? std::string(r->id()) : std::string();
}

std::string_view noteSlugOf(const Record& record) {
  std::string_view s = stringIn(objectField(record, "body"), "slug");
  // An empty or non-string `body.slug` falls back to the top-level `slug` too, not just an absent
  // one.
  return s.empty() ? record.stringField("slug") : s;
}

RecordPtr itemBySlug(const VaultState& state, std::string_view slug) {
  const auto& slugs = aliases(state).slugs;
  auto it = slugs.find(std::string(slug));
  return it == slugs.end() ? nullptr : it->second;
}

const RecordList& listOfType(const VaultState& state, std::string_view type) {
  const auto& groups = state.memo<Groups>("byType", [&] {
    Groups g;
    state.recs().forEach([&](std::string_view, const RecordPtr& r) { g[std::string(r->type())].push_back(r); });
    return g;
  });
  auto it = groups.find(std::string(type));
  return it == groups.end() ? emptyList() : it->second;
}

// Groups every placed record by its folder id in one pass. The order of the branches matters: a
// folder is placed by `parent` even if it has a `folder` field, and a top-level `folder` wins over
// `body.folder`.
const RecordList& childrenOf(const VaultState& state, std::string_view folderId) {
  const auto& groups = state.memo<Groups>("children", [&] {
    Groups g;
    state.recs().forEach([&](std::string_view, const RecordPtr& r) {
      const boost::json::value* placement = nullptr;
      if (r->type() == "folder") {
        placement = r->field("parent");
      } else if (r->field("folder") != nullptr) {
        placement = r->field("folder");
      } else if (isItem(*r) && hasFacet(*r, "body")) {
        // hasFacet has just shown that `body` is present, so the dereference is valid.
        placement = member(*r->field("body"), "folder");
      } else {
        // A record with no placement, such as an item with only a task, is in no group and so
        // isn't listed at the top level either.
        return;
      }
      // A null or non-string placement becomes the empty key, which is the top level.
      std::string key = placement && placement->is_string() ? std::string(placement->get_string()) : "";
      g[key].push_back(r);
    });
    return g;
  });
  auto it = groups.find(std::string(folderId));
  return it == groups.end() ? emptyList() : it->second;
}

bool hasFacet(const Record& record, std::string_view facet) {
  if (!isItem(record)) return false;
  const auto* v = record.field(facet);
  if (v == nullptr || v->is_null()) return false;
  // An empty list does not count as a facet, but an empty object does: `reminders: []` is absent
  // while `task: {}` is present.
  if (const auto* list = v->if_array()) return !list->empty();
  return true;
}

const RecordList& withFacet(const VaultState& state, std::string_view facet) {
  // The facet is part of the key, so each facet gets its own cached list.
  return state.memo<RecordList>("facet:" + std::string(facet), [&] {
    RecordList out;
    state.recs().forEach([&](std::string_view, const RecordPtr& r) {
      if (hasFacet(*r, facet)) out.push_back(r);
    });
    return out;
  });
}

std::string_view firstFacet(const Record& item) {
  for (std::string_view f : {"body", "task", "time", "reminders"}) {
    if (hasFacet(item, f)) return f;
  }
  return {};
}

// The order sets the priority: an item with both a body and a task is a "note". An item with only
// reminders falls through to its type, "item", although firstFacet calls it "reminders".
std::string_view viewKind(const Record& record) {
  if (hasFacet(record, "body")) return "note";
  if (hasFacet(record, "task")) return "todo";
  if (hasFacet(record, "time")) return "event";
  return record.type();
}

bool hasKind(const Record& record, std::string_view kind) {
  if (kind == "todo") return hasFacet(record, "task");
  if (kind == "event") return hasFacet(record, "time");
  if (kind == "note") return hasFacet(record, "body");
  return record.type() == kind;
}

bool isPageRecord(const Record& record) { return isPageType(record.type()); }

bool isPageLike(const Record& record) {
  return isPageRecord(record) || (isItem(record) && hasFacet(record, "body"));
}

RecordPtr homeFolder(const VaultState& state, std::string_view type) {
  const TypeDef* def = typeDef(type);
  // An empty role must stop here: folderByRole reads a missing `role` as empty, so it would match
  // a folder that has none.
  if (def == nullptr || def->homeRole.empty()) return nullptr;
  return folderByRole(state, def->homeRole);
}

RecordPtr folderByRole(const VaultState& state, std::string_view role) {
  return state.memo<RecordPtr>("role:" + std::string(role), [&] {
    RecordPtr found;
    state.recs().anyOf([&](std::string_view, const RecordPtr& r) {
      if (r->type() != "folder" || r->stringField("role") != role) return false;
      found = r;
      return true;
    });
    return found;
  });
}

// Climbs from the folder through `parent`, then reverses. If x and y are each other's parent,
// starting at x collects x, y, meets x again and stops, giving [y, x]. A missing record or one
// that isn't a folder also ends the climb.
RecordList folderPath(const VaultState& state, std::string_view folderId) {
  RecordList path;
  std::unordered_set<std::string_view> seen;
  std::string_view id = folderId;
  while (!id.empty()) {
    RecordPtr r = state.record(id);
    if (!r || r->type() != "folder" || !seen.insert(r->id()).second) break;
    // `path` also keeps the record alive: `seen` and `id` hold views into it after `r` goes out of
    // scope.
    path.push_back(r);
    id = r->stringField("parent");
  }
  return RecordList(path.rbegin(), path.rend());
}

std::vector<std::string> folderPathTitles(const VaultState& state, std::string_view folderId) {
  std::vector<std::string> titles;
  for (const auto& f : folderPath(state, folderId)) {
    std::string_view title = f->stringField("title");
    titles.emplace_back(title.empty() ? f->stringField("dir") : title);
  }
  return titles;
}

const InboundIndex& inboundLinks(const VaultState& state) {
  return state.memo<InboundIndex>("inbound", [&] {
    InboundIndex index;
    state.recs().forEach([&](std::string_view id, const RecordPtr& r) {
      for (const RelationDef* def : relationsFrom(r->type())) {
        // One set per relation, so a record linked through two relations gets two rows, but an
        // alias and its id within one relation give a single row.
        std::unordered_set<std::string> seen;
        for (std::string_view value : relationValues(r->fields(), *def)) {
          std::string target = resolveId(state, value);
          // A link that resolves to nothing is indexed under its raw value, so links to a missing
          // record can still be found by the id they name.
          if (target.empty()) target = std::string(value);
          if (!seen.insert(target).second) continue;
          // `from` is an owned copy, while the relation key and field stay views of the
          // definition's strings.
          index[target].push_back({std::string(id), def->key, def->field});
        }
      }
    });
    return index;
  });
}

}  // namespace vemo
