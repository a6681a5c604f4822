#pragma once
// The vault document check: the one gate every loaded, restored or committed vault passes.
//
// A version-2 document is {"version": 2, "recs": [...], "bodies": [[id, text], ...],
// "activity": [...], "meta": {"schemaVersion": 4, ...}, "prefs": {...}}. It is checked in order,
// and the first failure is the whole answer:
//   1. the document's shape                                "Invalid Atrium vault"
//   2. each record: an object with a new string `id`, a string `type` and `slug`
//                                                          "Invalid record"
//   3. each record passes validateRecord                   "Invalid record: {issues}"
//   4. each record passes the calendar checks (registered by the calendar code)
//   5. each body: [id of a record, text of ≤ 500000 characters]   "Invalid body"
//
//   auto r = readVaultDocument(bytes);
//   if (!r) show(r.error().message);       // e.g. "Invalid record: task.status: status done …"
//   makeState(r->recs, r->bodies, …);
//
// Nothing here throws or recurses with the input: sizes are checked before parsing, nesting is
// bounded by the parser, and any byte string gives a value or a message.
#include "core/records/op_error.hpp"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemo {

inline constexpr std::size_t kMaxRecords = 20000;
inline constexpr std::size_t kMaxBodyCharacters = 500000;
// Larger input is refused before parsing. Sealed vaults are at most 5 MiB; this leaves room
// for documents converted from older versions and for pretty-printed copies.
inline constexpr std::size_t kMaxDocumentBytes = 64 * 1024 * 1024;
// Stored records nest a few levels; deeper input is not a vault.
inline constexpr std::size_t kMaxDocumentDepth = 64;

// A check the calendar code adds for every record (extension fields such as `plumeGoogle` or a
// series membership in `time.recurrence`): nullopt when the record passes, else the message.
using RecordCheck = std::optional<std::string> (*)(const boost::json::object& record);

// Registers a step-4 check; checks run in registration order, for every record in document
// order. Registration happens at start-up, before any document is read.
void addCalendarRecordCheck(RecordCheck check);
// Takes a check back out; a test that adds one removes it so later tests see the real set.
void removeCalendarRecordCheck(RecordCheck check);

struct VaultDocument {
  // The whole document; its `recs` and `bodies` are moved out below and left as empty lists, so
  // the other members (`version`, `activity`, `meta`, `prefs`, unknown keys) keep their order.
  boost::json::object document;
  std::vector<boost::json::object> recs;  // document order
  // The exact JSON text each record had in the input (a view into it), or empty when it could
  // not be located exactly (then serialise the record instead). Same length as `recs`.
  std::vector<std::string_view> recTexts;
  std::vector<std::pair<std::string, std::string>> bodies;  // [id, text] in document order
};

// Parses and checks a document's bytes. `recTexts` views into `bytes`.
OrError<VaultDocument> readVaultDocument(std::string_view bytes);

// Checks a document already in memory (the same five steps); nullopt when it passes.
std::optional<std::string> checkVaultDocument(const boost::json::value& document);

}  // namespace vemo
