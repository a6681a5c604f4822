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
// Two readings give the one answer. The event reading (document_scan.hpp) checks the bytes in
// one parser pass and leaves each record as its text, parsed when somebody asks for its fields;
// it only ever vouches for a document. Whenever it does not (the document fails, or it meets
// something it does not follow), the whole-value reading parses the document into one value and
// checks that: every refusal and its message come from there.
//
// Nothing here throws or recurses with the input: sizes are checked before parsing, nesting is
// bounded by the parser, and any byte string gives a value or a message.
#include "core/records/document/document_scan.hpp"
#include "core/records/engine/op_error.hpp"
#include "core/records/state/record.hpp"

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
// order. Registration happens at start-up, before any document is read. With `triggers`, the
// event reading skips the check for a record holding none of them, so they must be exact: a
// record without them passes the check. Without, every record is parsed for it.
void addCalendarRecordCheck(RecordCheck check, std::optional<RecordCheckTriggers> triggers = std::nullopt);
// Takes a check back out; a test that adds one removes it so later tests see the real set.
void removeCalendarRecordCheck(RecordCheck check);

struct VaultDocument {
  // The whole document; its `recs` and `bodies` stand as empty lists here, so the other members
  // (`version`, `activity`, `meta`, `prefs`, unknown keys) keep their order.
  boost::json::object document;
  // In document order. A record keeps the exact JSON text it had in the input when that could be
  // located, and then may parse its fields only when asked.
  std::vector<RecordPtr> recs;
  std::vector<std::pair<std::string, std::string>> bodies;  // [id, text] in document order
};

// Parses and checks a document's bytes.
OrError<VaultDocument> readVaultDocument(std::string_view bytes);
// The same, with records reading their text from `bytes` itself rather than from a copy.
OrError<VaultDocument> readVaultDocument(std::shared_ptr<const std::string> bytes);

// The same answer from the whole-value reading alone: the reference the event reading is
// measured and tested against.
OrError<VaultDocument> readVaultDocumentWhole(std::string_view bytes);

// Whether the event reading vouches for the bytes (checking on its own value only a record it
// could not decide; no other record is built). False means "ask the whole-value check", not
// that the document fails.
bool vaultDocumentPasses(std::string_view bytes);

// Checks a document already in memory (the same five steps); nullopt when it passes.
std::optional<std::string> checkVaultDocument(const boost::json::value& document);

// A version-2 document with no records, bodies, activity or preferences: the start of a new
// vault and of any document made up in memory.
boost::json::object emptyVaultDocument();

}  // namespace vemo
