#pragma once
// One pass over a vault document's bytes that checks it without building a value per record.
//
// The whole-buffer JSON reader (core/json/json_events.hpp) reads the document once, or Boost's
// event parser when that reader gives up (an error, an escaped key, a fraction outside the
// records); both hand the same events to one handler. The small members (`version`, `activity`,
// `meta`, `prefs`, unknown keys) are built as values; each entry of `recs` is only located (its
// bytes), identified (`id`, `type`) and checked against its type's schema on the events; each
// body is kept as text:
//
//   DocumentScan s = scanDocument(bytes, triggers);
//   s.usable          // false: the pass met something it does not follow; ask the value check
//   s.recs[i].sure    // true: the record passes its schema and no calendar check looks at it
//   s.recs[i].text    // R"({"id":"item:1","type":"item",…})", a view into `bytes`
//
// Only "sure" is an answer; a record that is not sure (it broke a rule, or the pass could not
// tell, or a calendar check's trigger is in it) is checked by the caller on its own value. The
// record texts are located exactly as the whole-value reading has always located them, so both
// readings keep the same texts.
#include <boost/json/object.hpp>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemo {

// A text inside the string value of a member named `key` (at any depth).
struct TextTrigger {
  std::string_view key;
  std::string_view text;
};

// What makes a record check look at a record: a key (at any depth, as the parser decodes it) or
// a text inside a member's string value. A record holding none of them passes that check
// untested.
struct RecordCheckTriggers {
  std::span<const std::string_view> keys;
  std::span<const TextTrigger> texts;
};

// The triggers of every registered record check; `always` when some check has none.
struct TriggerSet {
  bool always = false;
  std::vector<std::string_view> keys;
  std::vector<TextTrigger> texts;
};

struct ScannedRecord {
  std::string_view text;  // its bytes in the document, or empty when they were not located
  std::size_t members = 0;  // top-level members as written (duplicates counted)
  // When sure: its `id` and `type`, as views into `text`.
  std::string_view id;
  std::string_view type;
  // std::hash of `id`, taken while its bytes were at hand (reading them again from a large
  // document costs a cache miss per record).
  std::size_t idHash = 0;
  bool sure = false;
};

struct DocumentScan {
  // False when the pass gave up on the document (bad JSON, an unexpected shape, a member
  // written twice, …); then only `recs[i].text` and `spansLost` mean anything.
  bool usable = false;
  // Every member in order; `recs` and `bodies` stand as empty lists.
  boost::json::object top;
  std::vector<ScannedRecord> recs;  // one per entry of `recs`, in document order
  bool spansLost = false;           // `recs` was written twice: no record has a text
  std::vector<std::pair<std::string, std::string>> bodies;  // [id, text] in document order
};

DocumentScan scanDocument(std::string_view bytes, const TriggerSet& triggers);

}  // namespace vemo
