#include "core/records/document/vault_document.hpp"

#include "core/text/utf8.hpp"
#include "core/records/schema/validate_record.hpp"

#include <boost/json.hpp>

#include <bit>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace vemo {
namespace {

constexpr std::string_view kInvalidVault = "Invalid Atrium vault";
constexpr std::string_view kInvalidRecord = "Invalid record";
constexpr std::string_view kInvalidBody = "Invalid body";

struct RegisteredCheck {
  RecordCheck check;
  std::optional<RecordCheckTriggers> triggers;
};

std::vector<RegisteredCheck>& calendarChecks() {
  static std::vector<RegisteredCheck> checks;
  return checks;
}

TriggerSet calendarTriggers() {
  TriggerSet set;
  for (const auto& registered : calendarChecks()) {
    if (!registered.triggers) {
      set.always = true;
      continue;
    }
    set.keys.insert(set.keys.end(), registered.triggers->keys.begin(), registered.triggers->keys.end());
    set.texts.insert(set.texts.end(), registered.triggers->texts.begin(), registered.triggers->texts.end());
  }
  return set;
}

bool numberIs(const boost::json::value* v, double expected) {
  if (v == nullptr) return false;
  if (v->is_int64()) return static_cast<double>(v->get_int64()) == expected;
  if (v->is_uint64()) return static_cast<double>(v->get_uint64()) == expected;
  if (v->is_double()) return v->get_double() == expected;
  return false;
}

bool isList(const boost::json::object& o, std::string_view key) {
  const auto* v = o.if_contains(key);
  return v != nullptr && v->is_array();
}

bool isObject(const boost::json::value* v) { return v != nullptr && v->is_object(); }

bool isString(const boost::json::object& o, std::string_view key) {
  const auto* v = o.if_contains(key);
  return v != nullptr && v->is_string();
}

// Step 1 over the members, with `records` the length of `recs`.
bool shapeFits(const boost::json::object& doc, std::size_t records) {
  return numberIs(doc.if_contains("version"), 2) && isList(doc, "recs") && records <= kMaxRecords &&
         isList(doc, "bodies") && isList(doc, "activity") && isObject(doc.if_contains("meta")) &&
         numberIs(doc.at("meta").get_object().if_contains("schemaVersion"), 4) &&
         isObject(doc.if_contains("prefs"));
}

std::optional<std::string> checkParts(const boost::json::value& value) {
  // 1. The document's shape.
  const auto* doc = value.if_object();
  if (doc == nullptr || !isList(*doc, "recs") || !shapeFits(*doc, doc->at("recs").get_array().size())) {
    return std::string(kInvalidVault);
  }
  const auto& recs = doc->at("recs").get_array();

  // 2. Identity of every record.
  std::unordered_set<std::string_view> ids;
  ids.reserve(recs.size());
  for (const auto& entry : recs) {
    const auto* rec = entry.if_object();
    if (rec == nullptr || !isString(*rec, "id") || !isString(*rec, "type") || !isString(*rec, "slug") ||
        !ids.insert(rec->at("id").get_string()).second) {
      return std::string(kInvalidRecord);
    }
  }

  // 3. The schema of every record.
  for (const auto& entry : recs) {
    if (auto issues = validateRecord(entry.get_object())) {
      return std::string(kInvalidRecord) + ": " + *issues;
    }
  }

  // 4. The calendar's own checks.
  for (const auto& registered : calendarChecks()) {
    for (const auto& entry : recs) {
      if (auto message = registered.check(entry.get_object())) return message;
    }
  }

  // 5. Bodies.
  for (const auto& entry : doc->at("bodies").get_array()) {
    const auto* pair = entry.if_array();
    if (pair == nullptr || pair->size() != 2 || !(*pair)[0].is_string() || !(*pair)[1].is_string() ||
        !ids.contains((*pair)[0].get_string()) ||
        text::codePointCount((*pair)[1].get_string()) > kMaxBodyCharacters) {
      return std::string(kInvalidBody);
    }
  }
  return std::nullopt;
}

boost::json::parse_options documentOptions() {
  boost::json::parse_options options;
  options.max_depth = kMaxDocumentDepth;
  return options;
}

// ---- The whole-value reading ---------------------------------------------------------------

OrError<VaultDocument> readWhole(std::string_view bytes, const DocumentScan& scan) {
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(bytes, ec, {}, documentOptions());
  if (ec) return OpError::invalid(std::string(kInvalidVault));
  if (auto message = checkParts(parsed)) return OpError::invalid(std::move(*message));

  VaultDocument out;
  out.document = std::move(parsed.get_object());
  auto& recs = out.document["recs"].get_array();
  // A record keeps its text when the scan located it and wrote no key twice (the parsed object
  // keeps one of the two, so its text would say more than its fields).
  bool texts = !scan.spansLost && scan.recs.size() == recs.size();
  out.recs.reserve(recs.size());
  for (std::size_t i = 0; i < recs.size(); ++i) {
    auto& rec = recs[i].get_object();
    std::string_view text = texts ? scan.recs[i].text : std::string_view();
    if (!text.empty() && rec.size() == scan.recs[i].members) {
      out.recs.push_back(std::make_shared<const Record>(std::move(rec), std::string(text)));
    } else {
      out.recs.push_back(makeRecord(std::move(rec)));
    }
  }
  recs.clear();
  auto& bodies = out.document["bodies"].get_array();
  out.bodies.reserve(bodies.size());
  for (auto& entry : bodies) {
    auto& pair = entry.get_array();
    out.bodies.emplace_back(std::string(pair[0].get_string()), std::string(pair[1].get_string()));
  }
  bodies.clear();
  return out;
}

// ---- The event reading ---------------------------------------------------------------------

// A record the scan could not vouch for, checked on its own value (steps 2 to 4); null when it
// fails or could not be parsed alone, and then the whole-value reading answers.
RecordPtr checkAlone(const ScannedRecord& scanned) {
  if (scanned.text.empty()) return nullptr;
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(scanned.text, ec, {}, documentOptions());
  if (ec || !parsed.is_object()) return nullptr;
  auto& rec = parsed.get_object();
  if (!isString(rec, "id") || !isString(rec, "type") || !isString(rec, "slug") || validateRecord(rec)) {
    return nullptr;
  }
  for (const auto& registered : calendarChecks()) {
    if (registered.check(rec)) return nullptr;
  }
  if (rec.size() != scanned.members) return makeRecord(std::move(rec));
  return std::make_shared<const Record>(std::move(rec), std::string(scanned.text));
}

// The ids of a document, each once: open addressing over views, as a node per id would cost
// more than checking the record it names. Each slot keeps its id's hash, so a probe compares
// whole ids only when the hashes agree.
class IdSet {
 public:
  explicit IdSet(std::size_t expected) : slots_(std::bit_ceil(expected * 2 + 2)) { ids_.reserve(expected); }

  // False when the id is there already. `hash` is std::hash of `id`.
  bool insert(std::string_view id) { return insert(id, std::hash<std::string_view>()(id)); }
  bool insert(std::string_view id, std::size_t hash) {
    Slot& slot = find(id, hash);
    if (slot.position != 0) return false;
    ids_.push_back(id);
    slot = {hash, ids_.size()};
    return true;
  }
  bool contains(std::string_view id) { return find(id, std::hash<std::string_view>()(id)).position != 0; }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::size_t position = 0;  // in `ids_`, plus one; 0 is free
  };

  // The slot holding the id, or the free slot it would take.
  Slot& find(std::string_view id, std::size_t hash) {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.position == 0 || (slot.hash == hash && ids_[slot.position - 1] == id)) return slot;
    }
  }

  std::vector<Slot> slots_;
  std::vector<std::string_view> ids_;
};

// Whether the scan of `bytes` vouches for the document; `out`, when given, receives its records
// (each parsed when first asked), bodies and members.
// `source`, when given, holds `bytes` themselves.
bool vouch(std::string_view bytes, DocumentScan& scan, VaultDocument* out,
           std::shared_ptr<const std::string> source = nullptr) {
  if (!scan.usable || !shapeFits(scan.top, scan.recs.size())) return false;
  IdSet ids(scan.recs.size());
  // The records read lazily share one copy of the document's bytes instead of one each.
  if (out != nullptr && source == nullptr) source = std::make_shared<const std::string>(bytes);
  auto inSource = [&](std::string_view part) {
    return std::string_view(source->data() + (part.data() - bytes.data()), part.size());
  };
  std::vector<RecordPtr> recs;
  recs.reserve(scan.recs.size());
  for (const ScannedRecord& scanned : scan.recs) {
    if (scanned.sure && !scanned.text.empty()) {
      if (!ids.insert(scanned.id, scanned.idHash)) return false;
      if (out != nullptr) {
        recs.push_back(std::make_shared<const Record>(source, inSource(scanned.text), inSource(scanned.id),
                                                      inSource(scanned.type)));
      }
      continue;
    }
    RecordPtr checked = checkAlone(scanned);
    if (!checked || !ids.insert(checked->id())) return false;
    recs.push_back(std::move(checked));
  }
  for (const auto& [id, text] : scan.bodies) {
    if (!ids.contains(id) || text::codePointCount(text) > kMaxBodyCharacters) return false;
  }
  if (out != nullptr) {
    out->document = std::move(scan.top);
    out->recs = std::move(recs);
    out->bodies = std::move(scan.bodies);
  }
  return true;
}

}  // namespace

void addCalendarRecordCheck(RecordCheck check, std::optional<RecordCheckTriggers> triggers) {
  calendarChecks().push_back({check, triggers});
}

void removeCalendarRecordCheck(RecordCheck check) {
  std::erase_if(calendarChecks(), [&](const RegisteredCheck& r) { return r.check == check; });
}

boost::json::object emptyVaultDocument() {
  return boost::json::object{{"version", 2},
                             {"recs", boost::json::array()},
                             {"bodies", boost::json::array()},
                             {"activity", boost::json::array()},
                             {"meta", boost::json::object{{"schemaVersion", 4}}},
                             {"prefs", boost::json::object()}};
}

std::optional<std::string> checkVaultDocument(const boost::json::value& document) {
  return checkParts(document);
}

OrError<VaultDocument> readVaultDocument(std::string_view bytes) {
  if (bytes.size() > kMaxDocumentBytes) return OpError::invalid(std::string(kInvalidVault));
  DocumentScan scan = scanDocument(bytes, calendarTriggers());
  VaultDocument out;
  if (vouch(bytes, scan, &out)) return out;
  return readWhole(bytes, scan);
}

OrError<VaultDocument> readVaultDocument(std::shared_ptr<const std::string> bytes) {
  if (bytes->size() > kMaxDocumentBytes) return OpError::invalid(std::string(kInvalidVault));
  DocumentScan scan = scanDocument(*bytes, calendarTriggers());
  VaultDocument out;
  if (vouch(*bytes, scan, &out, bytes)) return out;
  return readWhole(*bytes, scan);
}

OrError<VaultDocument> readVaultDocumentWhole(std::string_view bytes) {
  if (bytes.size() > kMaxDocumentBytes) return OpError::invalid(std::string(kInvalidVault));
  // The scan only locates record texts here; its verdict is not asked.
  return readWhole(bytes, scanDocument(bytes, calendarTriggers()));
}

bool vaultDocumentPasses(std::string_view bytes) {
  DocumentScan scan = scanDocument(bytes, calendarTriggers());
  return vouch(bytes, scan, nullptr);
}

}  // namespace vemo
