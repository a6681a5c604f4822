#include "core/records/vault_document.hpp"

#include "core/records/utf8_scan.hpp"
#include "core/records/validate_record.hpp"

#include <boost/json.hpp>

#include <cmath>
#include <cstring>
#include <unordered_set>

namespace vemo {
namespace {

constexpr std::string_view kInvalidVault = "Invalid Atrium vault";
constexpr std::string_view kInvalidRecord = "Invalid record";
constexpr std::string_view kInvalidBody = "Invalid body";

std::vector<RecordCheck>& calendarChecks() {
  static std::vector<RecordCheck> checks;
  return checks;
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

std::optional<std::string> checkParts(const boost::json::value& value) {
  // 1. The document's shape.
  const auto* doc = value.if_object();
  if (doc == nullptr || !numberIs(doc->if_contains("version"), 2) || !isList(*doc, "recs") ||
      doc->at("recs").get_array().size() > kMaxRecords || !isList(*doc, "bodies") ||
      !isList(*doc, "activity") || !isObject(doc->if_contains("meta")) ||
      !numberIs(doc->at("meta").get_object().if_contains("schemaVersion"), 4) ||
      !isObject(doc->if_contains("prefs"))) {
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
  for (RecordCheck check : calendarChecks()) {
    for (const auto& entry : recs) {
      if (auto message = check(entry.get_object())) return message;
    }
  }

  // 5. Bodies.
  for (const auto& entry : doc->at("bodies").get_array()) {
    const auto* pair = entry.if_array();
    if (pair == nullptr || pair->size() != 2 || !(*pair)[0].is_string() || !(*pair)[1].is_string() ||
        !ids.contains((*pair)[0].get_string()) ||
        codePointCount((*pair)[1].get_string()) > kMaxBodyCharacters) {
      return std::string(kInvalidBody);
    }
  }
  return std::nullopt;
}

// ---- Locating each record's own bytes ------------------------------------------------------
//
// The parser keeps no positions, so a small scanner walks the (already parsed, so well-formed)
// text once more to find where each element of the top-level `recs` list starts and ends.

class Scanner {
 public:
  explicit Scanner(std::string_view text) : t_(text) {}
  std::size_t pos = 0;

  void space() {
    while (pos < t_.size() && (t_[pos] == ' ' || t_[pos] == '\t' || t_[pos] == '\n' || t_[pos] == '\r')) ++pos;
  }
  bool eat(char c) {
    space();
    if (pos < t_.size() && t_[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  // Skips a string; `raw` is its text between the quotes.
  bool string(std::string_view* raw = nullptr) {
    space();
    if (pos >= t_.size() || t_[pos] != '"') return false;
    std::size_t start = ++pos;
    // Jump from quote to quote: a quote closes the string unless an odd run of backslashes
    // stands before it (every backslash in a string starts a two-character escape).
    for (;;) {
      const void* quote = std::memchr(t_.data() + pos, '"', t_.size() - pos);
      if (quote == nullptr) {
        pos = t_.size();
        return false;
      }
      pos = static_cast<std::size_t>(static_cast<const char*>(quote) - t_.data());
      std::size_t slashes = 0;
      while (pos - slashes > start && t_[pos - slashes - 1] == '\\') ++slashes;
      if (slashes % 2 == 0) break;
      ++pos;
    }
    if (raw != nullptr) *raw = t_.substr(start, pos - start);
    ++pos;
    return true;
  }
  // Skips one value; for an object, counts its members (duplicate keys make it differ from the
  // parsed object's size).
  bool value(std::size_t* members = nullptr) {
    space();
    if (pos >= t_.size()) return false;
    char c = t_[pos];
    if (c == '"') return string();
    if (c != '{' && c != '[') {
      while (pos < t_.size() && t_[pos] != ',' && t_[pos] != '}' && t_[pos] != ']' && t_[pos] != ' ' &&
             t_[pos] != '\n' && t_[pos] != '\r' && t_[pos] != '\t') {
        ++pos;
      }
      return true;
    }
    // Containers: walk brackets and strings without recursion.
    std::size_t depth = 0;
    std::size_t count = 0;
    bool sawValue = false;
    do {
      char ch = t_[pos];
      if (ch == '"') {
        if (!string()) return false;
        if (depth == 1) sawValue = true;
        continue;
      }
      if (ch == '{' || ch == '[') {
        if (depth == 1) sawValue = true;
        ++depth;
      } else if (ch == '}' || ch == ']') {
        --depth;
      } else if (ch == ',' && depth == 1) {
        ++count;
      } else if (depth == 1 && ch != ' ' && ch != '\n' && ch != '\r' && ch != '\t' && ch != ':') {
        sawValue = true;
      }
      ++pos;
    } while (depth > 0 && pos < t_.size());
    if (depth != 0) return false;
    if (members != nullptr) *members = sawValue ? count + 1 : 0;
    return true;
  }
  std::string_view slice(std::size_t from) const { return t_.substr(from, pos - from); }

 private:
  std::string_view t_;
};

std::vector<std::string_view> recordTexts(std::string_view bytes, const boost::json::array& recs) {
  std::vector<std::string_view> none(recs.size());
  Scanner s(bytes);
  if (!s.eat('{')) return none;
  std::vector<std::string_view> found;
  bool seen = false;
  if (s.eat('}')) return none;
  do {
    std::string_view key;
    if (!s.string(&key) || !s.eat(':')) return none;
    if (key == "recs") {
      if (seen) return none;  // a repeated key: the parser kept the last, don't guess
      seen = true;
      if (!s.eat('[')) return none;
      if (!s.eat(']')) {
        do {
          s.space();
          std::size_t start = s.pos;
          std::size_t members = 0;
          if (!s.value(&members)) return none;
          std::size_t i = found.size();
          found.push_back(i < recs.size() && recs[i].is_object() && recs[i].get_object().size() == members
                              ? s.slice(start)
                              : std::string_view());
        } while (s.eat(','));
        if (!s.eat(']')) return none;
      }
    } else if (!s.value()) {
      return none;
    }
  } while (s.eat(','));
  if (!seen || found.size() != recs.size()) return none;
  return found;
}

}  // namespace

void addCalendarRecordCheck(RecordCheck check) { calendarChecks().push_back(check); }

std::optional<std::string> checkVaultDocument(const boost::json::value& document) {
  return checkParts(document);
}

OrError<VaultDocument> readVaultDocument(std::string_view bytes) {
  if (bytes.size() > kMaxDocumentBytes) return OpError::invalid(std::string(kInvalidVault));
  boost::json::parse_options options;
  options.max_depth = kMaxDocumentDepth;
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(bytes, ec, {}, options);
  if (ec) return OpError::invalid(std::string(kInvalidVault));
  if (auto message = checkParts(parsed)) return OpError::invalid(std::move(*message));

  VaultDocument out;
  out.document = std::move(parsed.get_object());
  auto& recs = out.document["recs"].get_array();
  out.recTexts = recordTexts(bytes, recs);
  out.recs.reserve(recs.size());
  for (auto& rec : recs) out.recs.push_back(std::move(rec.get_object()));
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

}  // namespace vemo
