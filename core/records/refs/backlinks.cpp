/*
 * Finds which records point at a given record, both by mentions in their text and by relations.
 * `linkGraph` reads the text of all records once per state and keeps the references in both
 * directions; `computeBacklinks` looks up the record's keys there, adds the inbound relations,
 * then filters, groups and sorts. `backlinksOf` stores each answer in the state's memo, so the
 * work is done once per record and folder.
 */
#include "core/records/refs/backlinks.hpp"

#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/refs/refs.hpp"
#include "core/records/refs/refs_index.hpp"
#include "core/records/schema/relations.hpp"
#include "core/time/todo_labels.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace vemo {
namespace {

std::string_view sectionOf(std::string_view relKey) {
  for (const RelationDef& def : relationDefs()) {
    if (def.key == relKey) return def.section;
  }
  return {};
}

bool isNote(const Record& r) { return r.type() == "note" || (r.type() == "item" && hasFacet(r, "body")); }

// An item with both `body` and `task` lands in "notes", because that test comes first. Each name
// returned here must also stand in `kGroups` of `computeBacklinks`, which uses its position as an
// index.
std::string_view groupOf(const Record& r) {
  const std::string_view type = r.type();
  if (isNote(r)) return "notes";
  if (type == "item" && hasFacet(r, "task")) return "todos";
  if (type == "topic" || type == "person" || type == "org" || type == "place" || type == "project") return "wiki";
  if (type == "invoice") return "invoices";
  return "other";
}

// The folder a note is placed in: `body.folder` of an item, `folder` of a note record.
std::string_view placementOf(const Record& r) {
  if (r.type() == "item") {
    const auto* body = r.field("body");
    return body && body->is_object() ? stringMember(body->get_object(), "folder") : std::string_view();
  }
  return r.stringField("folder");
}

// Compares with each folder on the path, not just the one the note is placed in. A note without a
// placement is in no folder.
bool inFolder(const VaultState& state, const Record& r, std::string_view folderId) {
  const std::string_view placement = placementOf(r);
  if (placement.empty()) return false;
  for (const auto& f : folderPath(state, placement)) {
    if (f->id() == folderId) return true;
  }
  return false;
}

std::string entryDate(const Record& r) {
  if (const auto* body = r.field("body"); body && body->is_object()) {
    if (auto date = stringMember(body->get_object(), "date"); !date.empty()) return std::string(date);
  }
  // "2026-03-14T11:00:00" gives "2026-03-14"; a shorter or empty value is taken as it is.
  return std::string(r.stringField("updated").substr(0, 10));
}

std::string_view trimBlank(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The first line of the referring text that holds one of the keys (the graph keeps where
// each key first appears, so no text is scanned again).
std::string snippetOf(const Record& r, const VaultState& state, const LinkGraph& graph,
                      const std::unordered_set<std::string>& keys) {
  auto it = graph.out.find(std::string(r.id()));
  if (it == graph.out.end()) return {};
  for (const LinkGraph::Ref& ref : it->second) {
    if (!keys.contains(ref.key)) continue;
    const auto text = refText(r, state);
    // A start beyond the end of the text would make `substr` throw, so it gives an empty snippet
    // instead.
    if (!text || ref.lineBegin > text->size()) return {};
    const std::string_view line = std::string_view(*text).substr(ref.lineBegin, ref.lineEnd - ref.lineBegin);
    return shortText(trimBlank(line), kSnippetLength);
  }
  return {};
}

}  // namespace

const LinkGraph& linkGraph(const VaultState& state) {
  return state.memo<LinkGraph>("links", [&] {
    LinkGraph graph;
    state.recs().forEach([&](std::string_view id, const RecordPtr& r) {
      const auto text = refText(*r, state);
      if (!text || text->empty()) return;
      std::vector<LinkGraph::Ref> refs;
      for (auto& located : findRefsWithLines(*text)) {
        // Only the first place of each key is kept. This also puts a record at most once under a
        // key in `graph.in`, however often its text repeats the reference.
        auto seen = std::find_if(refs.begin(), refs.end(), [&](const LinkGraph::Ref& known) { return known.key == located.ref.key; });
        if (seen != refs.end()) continue;
        refs.push_back({std::move(located.ref.key), located.lineBegin, located.lineEnd});
      }
      if (refs.empty()) return;
      // Must run before the next statement, which moves `refs` away.
      for (const auto& ref : refs) graph.in[ref.key].emplace_back(id);
      graph.out.emplace(std::string(id), std::move(refs));
    });
    return graph;
  });
}

namespace {

// Answers per record and folder, filled as they are asked for. The state is read by one thread.
struct BacklinkAnswers {
  // Mutable because the memo hands out a const reference while answers are still being added.
  // References to elements of an `unordered_map` survive later insertions, so results already
  // returned stay valid for as long as the map does.
  mutable std::unordered_map<std::string, Backlinks> byQuery;
};

Backlinks computeBacklinks(const VaultState& state, std::string_view id, std::optional<std::string_view> boundFolder) {
  Backlinks out;
  RecordPtr record = state.record(id);
  if (!record) return out;

  const std::vector<std::string> keyList = recordKeys(*record, state);
  const std::unordered_set<std::string> keys(keyList.begin(), keyList.end());
  const LinkGraph& graph = linkGraph(state);

  // Records tied to this one by a relation outside the "linked" section. They are left out of the
  // mentions below, even if their text refers to the record too. The views point into the inbound
  // index.
  std::unordered_set<std::string_view> linkedBySection;
  const InboundIndex& inbound = inboundLinks(state);
  const auto inboundIt = inbound.find(std::string(id));
  if (inboundIt != inbound.end()) {
    for (const InboundLink& link : inboundIt->second) {
      if (sectionOf(link.rel) == "linked") {
        out.linkedFrom.push_back({link.from, std::string(link.rel)});
      } else {
        linkedBySection.insert(link.from);
      }
    }
  }

  std::string folder(boundFolder.value_or(""));
  // Without a folder argument, the first folder whose `bind` is this id is used. An empty argument
  // skips this search and leaves no folder to filter by.
  if (!boundFolder) {
    for (const auto& f : listOfType(state, "folder")) {
      if (f->stringField("bind") == id) {
        folder = std::string(f->id());
        break;
      }
    }
  }

  // Shared by all keys, so a record that mentions two keys of the target is listed once.
  std::unordered_set<std::string_view> seen;
  constexpr std::array<std::string_view, 5> kGroups = {"notes", "wiki", "todos", "invoices", "other"};
  std::array<std::vector<BacklinkEntry>, 5> grouped;
  for (const auto& key : keyList) {
    auto it = graph.in.find(key);
    if (it == graph.in.end()) continue;
    for (const std::string& from : it->second) {
      if (from == id || linkedBySection.contains(from) || !seen.insert(from).second) continue;
      RecordPtr r = state.record(from);
      if (!r) continue;
      // Notes inside the bound folder are not listed as mentions; other kinds of record are not
      // filtered by folder.
      if (!folder.empty() && isNote(*r) && inFolder(state, *r, folder)) continue;
      const std::string_view group = groupOf(*r);
      const auto slot = std::find(kGroups.begin(), kGroups.end(), group) - kGroups.begin();
      grouped[static_cast<std::size_t>(slot)].push_back({from, entryDate(*r), snippetOf(*r, state, graph, keys)});
    }
  }
  for (std::size_t g = 0; g < kGroups.size(); ++g) {
    if (grouped[g].empty()) continue;
    // Dates compare as text, which orders year-first dates correctly with the newest first. Equal
    // dates keep the order in which they were found, and empty dates go last.
    std::stable_sort(grouped[g].begin(), grouped[g].end(),
                     [](const BacklinkEntry& a, const BacklinkEntry& b) { return a.date > b.date; });
    // The size is read before the next line moves the vector away.
    out.total += grouped[g].size();
    out.mentionedIn.push_back({std::string(kGroups[g]), std::move(grouped[g])});
  }
  // A record that both mentions this one and is linked to it counts in both parts of the total.
  out.total += out.linkedFrom.size();
  return out;
}

}  // namespace

const Backlinks& backlinksOf(const VaultState& state, std::string_view id, std::optional<std::string_view> boundFolder) {
  const auto& answers = state.memo<BacklinkAnswers>("backlinks", [] { return BacklinkAnswers{}; });
  std::string query(id);
  // The line break keeps "no folder given" apart from "empty folder given", as the two are
  // computed differently: "x" against "x" followed by a line break.
  if (boundFolder) query += "\n" + std::string(*boundFolder);
  auto it = answers.byQuery.find(query);
  if (it == answers.byQuery.end()) {
    it = answers.byQuery.emplace(std::move(query), computeBacklinks(state, id, boundFolder)).first;
  }
  return it->second;
}

// Groups come out in the order of `mentionedIn`, which holds no empty group, so a reader must
// allow for absent ones.
boost::json::value toJson(const Backlinks& b) {
  namespace json = boost::json;
  json::array groups;
  for (const auto& g : b.mentionedIn) {
    json::array entries;
    for (const auto& e : g.entries) entries.push_back(json::object{{"from", e.from}, {"date", e.date}, {"snippet", e.snippet}});
    groups.push_back(json::object{{"group", g.group}, {"entries", std::move(entries)}});
  }
  json::array linked;
  for (const auto& l : b.linkedFrom) linked.push_back(json::object{{"from", l.from}, {"rel", l.rel}});
  return json::object{{"mentionedIn", std::move(groups)}, {"linkedFrom", std::move(linked)}, {"total", b.total}};
}

}  // namespace vemo
