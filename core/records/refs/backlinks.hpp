#pragma once
// Backlinks: which records refer to a record, by text references and by relation fields.
//
// The link graph (cached on the state as `links`) holds, from one scan of every record's text,
// the keys each record refers to and, per key, the records that refer to it. Backlinks read it:
//
//   backlinksOf(state, "person:ana")
//     → mentionedIn [{group "notes", entries [{from "note:1", date "2026-03-14", snippet …}]}]
//       linkedFrom  [{from "topic:x", rel "topic.sources"}]
//       total 2
//
// A record that already links through a relation field shown in its own section (anything but
// `linked`) is not listed again as a mention: a todo whose `links.people` holds Ana is not one
// of Ana's mentions even when its title says @ana. Nor are the notes inside the folder bound to
// the record (a project's notes folder).
#include "core/records/state/vault_state.hpp"

#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vemo {

struct LinkGraph {
  // A key a text refers to, and the byte range of the line it first appears on.
  struct Ref {
    std::string key;
    std::size_t lineBegin = 0, lineEnd = 0;
  };
  // Record id → the keys its text refers to, in first-seen order.
  std::unordered_map<std::string, std::vector<Ref>> out;
  // Key → the records referring to it, in record order.
  std::unordered_map<std::string, std::vector<std::string>> in;
};

const LinkGraph& linkGraph(const VaultState& state);

struct BacklinkEntry {
  std::string from;
  std::string date;     // the note's `body.date`, else the first ten characters of `updated`
  std::string snippet;  // the referring line, trimmed
  bool operator==(const BacklinkEntry&) const = default;
};

struct BacklinkGroup {
  std::string group;  // notes, wiki, todos, invoices, other
  std::vector<BacklinkEntry> entries;
  bool operator==(const BacklinkGroup&) const = default;
};

struct RelationBacklink {
  std::string from;
  std::string rel;
  bool operator==(const RelationBacklink&) const = default;
};

struct Backlinks {
  std::vector<BacklinkGroup> mentionedIn;
  std::vector<RelationBacklink> linkedFrom;
  std::size_t total = 0;
};

// A missing record gives an empty result. `boundFolder` overrides the folder whose `bind` is
// the record. Answers are kept on the state (`backlinks`), so asking again costs a lookup.
const Backlinks& backlinksOf(const VaultState& state, std::string_view id,
                      std::optional<std::string_view> boundFolder = std::nullopt);

// {mentionedIn: [{group, entries: [{from, date, snippet}]}], linkedFrom: [{from, rel}], total}
boost::json::value toJson(const Backlinks& backlinks);

// Cut of a snippet, in UTF-16 units before the ellipsis.
inline constexpr std::size_t kSnippetLength = 160;

}  // namespace vemo
