#include "core/records/vault_document.hpp"

#include "core/records/utf8_scan.hpp"
#include "core/records/validate_record.hpp"

#include <boost/json.hpp>
#include <boost/json/basic_parser_impl.hpp>

#include <cmath>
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
// The document is parsed by Boost.JSON's own parser with a handler that builds the same value
// as boost::json::parse and, on the way, notes where each element of the top-level `recs` list
// begins and ends. The parser reports no positions, but the text of an unescaped key arrives as
// a view into the input, so a record's first key places its opening brace, and the next anchor
// (the next record's brace, the key after `recs`, or the document's end) places its closing one.
// Anything unexpected leaves the record without a text, and it is serialised instead.

struct RecordSpan {
  static constexpr std::size_t kUnknown = std::string_view::npos;
  std::size_t begin = kUnknown;
  std::size_t end = kUnknown;
  std::size_t members = 0;  // as written; duplicate keys make the parsed object smaller
};

class DocumentHandler {
 public:
  static constexpr std::size_t max_object_size = boost::json::object::max_size();
  static constexpr std::size_t max_array_size = boost::json::array::max_size();
  static constexpr std::size_t max_key_size = boost::json::string::max_size();
  static constexpr std::size_t max_string_size = boost::json::string::max_size();

  DocumentHandler(std::string_view input, unsigned char* temp, std::size_t tempSize)
      : st(boost::json::storage_ptr(), temp, tempSize), input_(input) {}

  boost::json::value_stack st;
  std::vector<RecordSpan> spans;
  bool spansLost = false;  // `recs` appeared twice: the parser keeps the last, don't guess

  bool on_document_begin(boost::system::error_code&) { return true; }
  bool on_document_end(boost::system::error_code&) { return true; }
  bool on_object_begin(boost::system::error_code&) {
    if (inRecs_ && depth_ == 2) {
      spans.emplace_back();
      firstKey_ = true;
    }
    ++depth_;
    return true;
  }
  bool on_object_end(std::size_t n, boost::system::error_code&) {
    --depth_;
    if (inRecs_ && depth_ == 2) spans.back().members = n;
    if (depth_ == 0 && lastOpen_) closeLast(input_.size(), '}');
    st.push_object(n);
    return true;
  }
  bool on_array_begin(boost::system::error_code&) {
    element();
    if (depth_ == 1 && keyIsRecs_) {
      if (recsSeen_) spansLost = true;
      recsSeen_ = inRecs_ = true;
    }
    ++depth_;
    return true;
  }
  bool on_array_end(std::size_t n, boost::system::error_code&) {
    --depth_;
    if (inRecs_ && depth_ == 1) {
      inRecs_ = false;
      lastOpen_ = !spans.empty();
    }
    st.push_array(n);
    return true;
  }
  bool on_key_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    keyPiece(s, false);
    st.push_chars(s);
    return true;
  }
  bool on_key(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    keyPiece(s, true);
    st.push_key(s);
    return true;
  }
  bool on_string_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    if (!inString_) element();
    inString_ = true;
    st.push_chars(s);
    return true;
  }
  bool on_string(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    if (!inString_) element();
    inString_ = false;
    st.push_string(s);
    return true;
  }
  bool on_number_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_int64(std::int64_t i, boost::json::string_view, boost::system::error_code&) {
    element();
    st.push_int64(i);
    return true;
  }
  bool on_uint64(std::uint64_t u, boost::json::string_view, boost::system::error_code&) {
    element();
    st.push_uint64(u);
    return true;
  }
  bool on_double(double d, boost::json::string_view, boost::system::error_code&) {
    element();
    st.push_double(d);
    return true;
  }
  bool on_bool(bool b, boost::system::error_code&) {
    element();
    st.push_bool(b);
    return true;
  }
  bool on_null(boost::system::error_code&) {
    element();
    st.push_null();
    return true;
  }
  bool on_comment_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_comment(boost::json::string_view, boost::system::error_code&) { return true; }

 private:
  static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  // The position of `expected` found by stepping back over white space from just before `at`.
  std::size_t back(std::size_t at, char expected) const {
    while (at > 0 && space(input_[at - 1])) --at;
    return at > 0 && input_[at - 1] == expected ? at - 1 : RecordSpan::kUnknown;
  }

  // Where in the input a key's text starts (just after its quote), if the piece is the input's.
  std::size_t keyStart(boost::json::string_view piece) const {
    if (piece.data() <= input_.data() || piece.data() > input_.data() + input_.size()) return RecordSpan::kUnknown;
    std::size_t at = static_cast<std::size_t>(piece.data() - input_.data());
    return input_[at - 1] == '"' ? at : RecordSpan::kUnknown;
  }

  // A scalar, a string or a list inside `recs` is an element without a text of its own.
  void element() {
    if (inRecs_ && depth_ == 2) spans.emplace_back();
  }

  // The previous record ends at the '}' found stepping back from `anchor` over `separator`.
  void closePrevious(std::size_t anchor, std::size_t index) {
    if (index == 0) return;
    RecordSpan& previous = spans[index - 1];
    std::size_t comma = anchor == RecordSpan::kUnknown ? anchor : back(anchor, ',');
    std::size_t brace = comma == RecordSpan::kUnknown ? comma : back(comma, '}');
    if (brace != RecordSpan::kUnknown && previous.begin != RecordSpan::kUnknown) previous.end = brace + 1;
  }

  void closeLast(std::size_t anchor, char before) {
    lastOpen_ = false;
    std::size_t close = anchor == RecordSpan::kUnknown ? anchor : back(anchor, before);
    std::size_t bracket = close == RecordSpan::kUnknown ? close : back(close, ']');
    std::size_t brace = bracket == RecordSpan::kUnknown ? bracket : back(bracket, '}');
    RecordSpan& last = spans.back();
    if (brace != RecordSpan::kUnknown && last.begin != RecordSpan::kUnknown) last.end = brace + 1;
  }

  void keyPiece(boost::json::string_view piece, bool whole) {
    if (!inKey_) {
      inKey_ = true;
      if (firstKey_ && inRecs_ && depth_ == 3) {
        firstKey_ = false;
        std::size_t quote = keyStart(piece);
        std::size_t brace = quote == RecordSpan::kUnknown ? quote : back(quote - 1, '{');
        spans.back().begin = brace;
        closePrevious(brace, spans.size() - 1);
      } else if (depth_ == 1 && lastOpen_) {
        std::size_t quote = keyStart(piece);
        closeLast(quote == RecordSpan::kUnknown ? quote : quote - 1, ',');
      }
    }
    if (depth_ == 1) key_.append(piece.data(), piece.size());
    if (whole) {
      inKey_ = false;
      if (depth_ == 1) {
        keyIsRecs_ = key_ == "recs";
        key_.clear();
      }
    }
  }

  std::string_view input_;
  std::size_t depth_ = 0;
  std::string key_;          // the top-level key being read
  bool keyIsRecs_ = false;   // the last top-level key was `recs`
  bool recsSeen_ = false;
  bool inRecs_ = false;      // inside the top-level `recs` list
  bool firstKey_ = false;    // a record just opened; its first key places it
  bool inKey_ = false;
  bool inString_ = false;
  bool lastOpen_ = false;    // `recs` closed; the next anchor places its last record's end
};

struct ParsedDocument {
  boost::json::value value;
  std::vector<RecordSpan> spans;
  bool spansLost = false;
};

OrError<ParsedDocument> parseDocument(std::string_view bytes) {
  boost::json::parse_options options;
  options.max_depth = kMaxDocumentDepth;
  unsigned char temp[BOOST_JSON_STACK_BUFFER_SIZE];
  boost::json::basic_parser<DocumentHandler> parser(options, bytes, temp, sizeof temp);
  parser.handler().st.reset();
  boost::system::error_code ec;
  std::size_t used = parser.write_some(false, bytes.data(), bytes.size(), ec);
  if (ec || used < bytes.size()) return OpError::invalid(std::string(kInvalidVault));
  ParsedDocument out;
  out.value = parser.handler().st.release();
  out.spans = std::move(parser.handler().spans);
  out.spansLost = parser.handler().spansLost;
  return out;
}

std::vector<std::string_view> recordTexts(std::string_view bytes, const ParsedDocument& parsed,
                                          const boost::json::array& recs) {
  std::vector<std::string_view> texts(recs.size());
  if (parsed.spansLost || parsed.spans.size() != recs.size()) return texts;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    const RecordSpan& span = parsed.spans[i];
    if (span.begin == RecordSpan::kUnknown || span.end == RecordSpan::kUnknown) continue;
    if (recs[i].is_object() && recs[i].get_object().size() == span.members) {
      texts[i] = bytes.substr(span.begin, span.end - span.begin);
    }
  }
  return texts;
}

}  // namespace

void addCalendarRecordCheck(RecordCheck check) { calendarChecks().push_back(check); }

void removeCalendarRecordCheck(RecordCheck check) { std::erase(calendarChecks(), check); }

std::optional<std::string> checkVaultDocument(const boost::json::value& document) {
  return checkParts(document);
}

OrError<VaultDocument> readVaultDocument(std::string_view bytes) {
  if (bytes.size() > kMaxDocumentBytes) return OpError::invalid(std::string(kInvalidVault));
  auto parsed = parseDocument(bytes);
  if (!parsed) return parsed.error();
  if (auto message = checkParts(parsed->value)) return OpError::invalid(std::move(*message));

  VaultDocument out;
  out.document = std::move(parsed->value.get_object());
  auto& recs = out.document["recs"].get_array();
  out.recTexts = recordTexts(bytes, *parsed, recs);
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
