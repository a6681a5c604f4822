#include "core/records/document/document_scan.hpp"

#include "core/json/json_events.hpp"
#include "core/records/schema/record_schemas.hpp"
#include "core/records/document/record_texts.hpp"
#include "core/records/schema/schema_events.hpp"
#include "core/records/document/vault_document.hpp"

#include <boost/json.hpp>
#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace vemo {
namespace {

// Where a top-level member's value goes.
enum class Region : std::uint8_t { Other, Recs, Bodies };

// The handler the JSON reader (or Boost's parser) calls. Depths count the containers open around
// an event: the document's members sit at 1, the entries of `recs` and `bodies` at 2, a record's
// members at 3. Record texts are located beside the checks (`texts`).
class ScanHandler {
 public:
  static constexpr std::size_t max_object_size = boost::json::object::max_size();
  static constexpr std::size_t max_array_size = boost::json::array::max_size();
  static constexpr std::size_t max_key_size = boost::json::string::max_size();
  static constexpr std::size_t max_string_size = boost::json::string::max_size();

  ScanHandler(std::string_view input, const TriggerSet& triggers, unsigned char* temp, std::size_t tempSize)
      : st(boost::json::storage_ptr(), temp, tempSize),
        texts(input),
        input_(input),
        triggers_(triggers),
        check_(&compiledSchemas(), {.doneRule = taskDoneRule(), .onePrimary = checkOnePrimary}) {
    for (std::string_view k : triggers.keys) triggerSizes_ |= sizeBit(k.size());
    for (const TextTrigger& t : triggers.texts) triggerSizes_ |= sizeBit(t.key.size());
  }

  boost::json::value_stack st;
  DocumentScan out;
  RecordTexts texts;
  bool gaveUp = false;

  bool on_document_begin(boost::system::error_code&) { return true; }
  bool on_document_end(boost::system::error_code&) { return true; }

  bool on_object_begin(boost::system::error_code&) {
    texts.objectBegin(depth_);
    if (!gaveUp) {
      if (depth_ == 0) {
        docIsObject_ = true;
      } else if (region_ == Region::Recs && depth_ == 2) {
        beginRecord();
      } else {
        nestedContainer(true);
      }
    }
    ++depth_;
    return true;
  }

  bool on_object_end(std::size_t n, boost::system::error_code&) {
    --depth_;
    if (depth_ == 0) texts.documentEnd();
    if (!gaveUp) {
      if (depth_ == 0 || region_ == Region::Other) {
        st.push_object(n);
      } else if (depth_ == 2) {
        endRecord(n);
      } else if (record_.sure) {
        if (record_.started) check_.endObject();
        else keep(Kept::EndObject);
      }
    }
    return true;
  }

  bool on_array_begin(boost::system::error_code&) {
    texts.arrayBegin(depth_);
    if (!gaveUp) {
      if (depth_ == 0) {
        giveUp();
      } else if (region_ == Region::Recs && depth_ == 1) {
        // the list of records itself
      } else if (region_ == Region::Bodies && depth_ <= 2) {
        bodyStrings_ = 0;
      } else {
        nestedContainer(false);
      }
    }
    ++depth_;
    return true;
  }

  bool on_array_end(std::size_t n, boost::system::error_code&) {
    --depth_;
    texts.arrayEnd(depth_);
    if (!gaveUp) {
      if (region_ == Region::Other) {
        st.push_array(n);
      } else if (depth_ == 1) {
        st.push_array(0);  // `recs` and `bodies` stand empty in `top`
      } else if (region_ == Region::Recs) {
        if (record_.sure) {
          if (record_.started) check_.endArray();
          else keep(Kept::EndArray);
        }
      } else if (n != 2) {
        giveUp();  // a body entry is a pair
      }
    }
    return true;
  }

  bool on_key_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    texts.keyPiece(s, false, depth_);
    if (!gaveUp) text_.append(s.data(), s.size());
    return true;
  }

  bool on_key(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    if (inRecordWhole() && texts.passesOver()) {
      // A record's member after its first, whole: the bulk of a document, with nothing to place.
      recordKey({s.data(), s.size()});
      return true;
    }
    texts.keyPiece(s, true, depth_);
    if (!gaveUp) {
      std::string_view key = whole(s);
      if (depth_ == 1) {
        topKey(key);
      } else if (region_ == Region::Other) {
        st.push_key(key);
      } else if (region_ == Region::Recs && depth_ >= 3) {
        recordKey(key);
      }
      text_.clear();
    }
    return true;
  }

  bool on_string_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    if (!inString_) texts.element(depth_);
    inString_ = true;
    if (!gaveUp) text_.append(s.data(), s.size());
    return true;
  }

  bool on_string(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    if (inRecordWhole() && !inString_) {
      recordString({s.data(), s.size()});
      return true;
    }
    if (!inString_) texts.element(depth_);
    inString_ = false;
    if (!gaveUp) {
      std::string_view text = whole(s);
      switch (at()) {
        case At::Top: st.push_string(text); break;
        case At::Record: recordString(text); break;
        case At::Body:
          if (bodyStrings_ == 0) {
            out.bodies.emplace_back(std::string(text), std::string());
          } else if (bodyStrings_ == 1) {
            out.bodies.back().second.assign(text);
          }
          ++bodyStrings_;
          break;
        case At::Nowhere: giveUp(); break;
      }
      text_.clear();
    }
    return true;
  }

  bool on_number_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_int64(std::int64_t i, boost::json::string_view, boost::system::error_code&) {
    texts.element(depth_);
    if (scalarAt() == At::Top) st.push_int64(i);
    else recordNumber(static_cast<double>(i));
    return true;
  }
  bool on_uint64(std::uint64_t u, boost::json::string_view, boost::system::error_code&) {
    texts.element(depth_);
    if (scalarAt() == At::Top) st.push_uint64(u);
    else recordNumber(static_cast<double>(u));
    return true;
  }
  bool on_double(double d, boost::json::string_view, boost::system::error_code&) {
    texts.element(depth_);
    if (scalarAt() == At::Top) st.push_double(d);
    else recordNumber(d);
    return true;
  }
  bool on_bool(bool b, boost::system::error_code&) {
    texts.element(depth_);
    if (scalarAt() == At::Top) {
      st.push_bool(b);
    } else if (Goes goes = recordScalar(); goes == Goes::Check) {
      check_.boolean(b);
    } else if (goes == Goes::Kept) {
      keep(b ? Kept::True : Kept::False);
    }
    return true;
  }
  bool on_null(boost::system::error_code&) {
    texts.element(depth_);
    if (scalarAt() == At::Top) {
      st.push_null();
    } else if (Goes goes = recordScalar(); goes == Goes::Check) {
      check_.null();
    } else if (goes == Goes::Kept) {
      keep(Kept::Null);
    }
    return true;
  }
  // A number the event reader leaves to Boost: a record is then checked on its own value, and
  // anywhere else the reading starts over with Boost's parser.
  bool on_inexact_number() {
    texts.element(depth_);
    if (scalarAt() == At::Top) return false;
    if (recordScalar() != Goes::Nowhere) record_.sure = false;
    return true;
  }
  bool on_comment_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_comment(boost::json::string_view, boost::system::error_code&) { return true; }

  bool docIsObject() const { return docIsObject_; }

 private:
  // Where a value at the current depth belongs.
  enum class At : std::uint8_t { Top, Record, Body, Nowhere };
  enum class Member : std::uint8_t { Other, Id, Type, Slug };
  struct RecordState {
    bool sure = false;
    bool started = false;  // the schema check runs (the type is known)
    bool hasId = false;
    bool hasSlug = false;
    Member member = Member::Other;
    std::string_view id;
    std::string_view type;
    std::size_t idHash = 0;
  };

  void giveUp() { gaveUp = true; }

  // Inside a record (`at()` is Record) with no pieces gathered.
  bool inRecordWhole() const { return depth_ >= 3 && region_ == Region::Recs && !gaveUp && text_.empty(); }

  // The whole text of a key or string: the parser's view, or the pieces gathered before it.
  std::string_view whole(boost::json::string_view last) {
    if (text_.empty()) return {last.data(), last.size()};
    text_.append(last.data(), last.size());
    return text_;
  }

  bool inInput(std::string_view s) const {
    return s.data() >= input_.data() && s.data() + s.size() <= input_.data() + input_.size();
  }

  // ---- Top level ----

  void topKey(std::string_view key) {
    for (const std::string& seen : topKeys_) {
      if (seen == key) return giveUp();  // the parser keeps one of the two; let it decide
    }
    topKeys_.emplace_back(key);
    region_ = key == "recs" ? Region::Recs : key == "bodies" ? Region::Bodies : Region::Other;
    st.push_key(key);
  }

  At at() const {
    if (depth_ == 0) return At::Nowhere;
    switch (region_) {
      case Region::Other: return At::Top;
      case Region::Recs: return depth_ >= 3 ? At::Record : At::Nowhere;
      case Region::Bodies: return depth_ == 3 ? At::Body : At::Nowhere;
    }
    return At::Nowhere;
  }

  // Where a number, boolean or null goes; one outside `top` and records gives up.
  At scalarAt() {
    if (gaveUp) return At::Nowhere;
    At where = at();
    if (where == At::Body || where == At::Nowhere) giveUp();
    return where;
  }

  // ---- Records ----

  void beginRecord() {
    record_ = RecordState{};
    record_.sure = !triggers_.always;
    unnamed_.clear();
    kept_.clear();
    keptText_.clear();
  }

  // Where a number, boolean or null in a record goes: to the check, kept for it until the
  // record's type is known, or nowhere.
  enum class Goes : std::uint8_t { Nowhere, Check, Kept };
  Goes recordScalar() {
    if (gaveUp || at() != At::Record) return Goes::Nowhere;
    if (depth_ == 3 && record_.member != Member::Other) record_.sure = false;  // id, type or slug not a string
    if (!record_.sure) return Goes::Nowhere;
    return record_.started ? Goes::Check : Goes::Kept;
  }

  void recordNumber(double n) {
    if (Goes goes = recordScalar(); goes == Goes::Check) {
      check_.number(n);
    } else if (goes == Goes::Kept) {
      keep(Kept::Number, {}, n);
    }
  }

  // An object or list opening below the document's members (not a record, not `recs` or a body).
  void nestedContainer(bool object) {
    switch (at()) {
      case At::Top: break;
      case At::Record: recordValue(object); break;
      case At::Body:
      case At::Nowhere: giveUp(); break;
    }
  }

  void recordValue(bool object) {
    if (depth_ == 3 && record_.member != Member::Other) record_.sure = false;
    if (!record_.sure) return;
    if (!record_.started) return keep(object ? Kept::BeginObject : Kept::BeginArray);
    if (object) check_.beginObject();
    else check_.beginArray();
  }

  // ---- Members before the type ----
  //
  // Records the engine writes begin with `aliases` and `archived`, before `id` and `type`; the
  // check can only start once the type names the schema, so the events of such members are kept
  // and replayed then. Parsing each of these records on its own took three times as long.

  enum class Kept : std::uint8_t {
    Key,
    String,
    Number,
    True,
    False,
    Null,
    BeginObject,
    EndObject,
    BeginArray,
    EndArray
  };
  struct KeptEvent {
    Kept kind;
    bool member = false;  // a key of the record itself (not of a value inside it)
    std::size_t at = 0;   // Key, String: the text in `keptText_`
    std::size_t size = 0;
    double number = 0;
  };

  void keep(Kept kind, std::string_view text = {}, double number = 0) {
    kept_.push_back({kind, kind == Kept::Key && depth_ == 3, keptText_.size(), text.size(), number});
    keptText_.append(text);
  }

  // A key of the record itself, as the check follows it.
  void checkMemberKey(std::string_view key) {
    check_.key(key);
    if (!check_.named()) {
      // Keys no rule names are not followed by the check; a second one is still a duplicate.
      for (const std::string& seen : unnamed_) {
        if (seen == key) record_.sure = false;
      }
      unnamed_.emplace_back(key);
    }
  }

  void replayKept() {
    for (const KeptEvent& e : kept_) {
      const std::string_view text(keptText_.data() + e.at, e.size);
      switch (e.kind) {
        case Kept::Key:
          if (e.member) checkMemberKey(text);
          else check_.key(text);
          break;
        case Kept::String: check_.string(text); break;
        case Kept::Number: check_.number(e.number); break;
        case Kept::True: check_.boolean(true); break;
        case Kept::False: check_.boolean(false); break;
        case Kept::Null: check_.null(); break;
        case Kept::BeginObject: check_.beginObject(); break;
        case Kept::EndObject: check_.endObject(); break;
        case Kept::BeginArray: check_.beginArray(); break;
        case Kept::EndArray: check_.endArray(); break;
      }
    }
  }

  // A bit per key length up to 63, the last bit for all longer ones: most keys are no
  // trigger's length, and skip comparing with each.
  static std::uint64_t sizeBit(std::size_t size) { return std::uint64_t{1} << std::min<std::size_t>(size, 63); }

  void recordKey(std::string_view key) {
    textKey_ = nullptr;
    if ((triggerSizes_ & sizeBit(key.size())) != 0) {
      for (std::string_view k : triggers_.keys) {
        if (k == key) record_.sure = false;
      }
      for (const TextTrigger& t : triggers_.texts) {
        if (t.key == key) textKey_ = &t;
      }
    }
    if (!record_.sure) return;
    if (depth_ > 3) {
      if (record_.started) check_.key(key);
      else keep(Kept::Key, key);
      return;
    }
    record_.member = key == "id" ? Member::Id : key == "type" ? Member::Type : key == "slug" ? Member::Slug
                                                                                      : Member::Other;
    if (!record_.started) {
      // Until the type is known `id` waits in the record's state, any other member with its events.
      if (record_.member == Member::Other || record_.member == Member::Slug) keep(Kept::Key, key);
      return;
    }
    checkMemberKey(key);
  }

  void recordString(std::string_view text) {
    // The string right after a trigger's key is that member's value (or the first entry of a
    // list there, searched needlessly but harmlessly).
    if (textKey_ != nullptr && text.find(textKey_->text) != std::string_view::npos) record_.sure = false;
    textKey_ = nullptr;
    if (!record_.sure) return;
    if (depth_ > 3) {
      if (record_.started) check_.string(text);
      else keep(Kept::String, text);
      return;
    }
    Member member = record_.member;
    record_.member = Member::Other;
    if (member == Member::Id) {
      if (record_.hasId || !inInput(text)) {
        record_.sure = false;
        return;
      }
      record_.hasId = true;
      record_.id = text;
      record_.idHash = std::hash<std::string_view>()(text);
      if (!record_.started) return;  // checked once the type is known
    } else if (member == Member::Type) {
      const TypeSchema* schema = inInput(text) ? schemaFor(text) : nullptr;
      // A rule over the whole record is not followed on events.
      if (record_.started || schema == nullptr || schema->rule != nullptr) {
        record_.sure = false;
        return;
      }
      record_.started = true;
      record_.type = text;
      check_.start(schema->fields);
      if (record_.hasId) {
        check_.key("id");
        check_.string(record_.id);
      }
      replayKept();
      check_.key("type");
    } else if (member == Member::Slug) {
      record_.hasSlug = true;
    }
    if (record_.started) check_.string(text);
    else keep(Kept::String, text);
  }

  void endRecord(std::size_t members) {
    ScannedRecord r;
    r.members = members;
    if (record_.sure && record_.started) {
      check_.endObject();
      r.sure = check_.done() && check_.sure() && record_.hasId && record_.hasSlug;
      r.id = record_.id;
      r.idHash = record_.idHash;
      r.type = record_.type;
    }
    out.recs.push_back(r);
  }

  std::string_view input_;
  const TriggerSet& triggers_;
  std::uint64_t triggerSizes_ = 0;  // sizeBit of every trigger key
  schema::EventCheck check_;
  std::size_t depth_ = 0;
  Region region_ = Region::Other;
  bool docIsObject_ = false;
  std::vector<std::string> topKeys_;
  RecordState record_;
  std::vector<std::string> unnamed_;  // the current record's keys no rule names
  std::vector<KeptEvent> kept_;       // the current record's events before its type
  std::string keptText_;              // their keys' and strings' text
  const TextTrigger* textKey_ = nullptr;  // the text to look for in the value after the last key
  std::size_t bodyStrings_ = 0;       // strings in the current body entry
  std::string text_;                  // pieces of the key or string being read
  bool inString_ = false;
};

// The scan of a handler that read the whole input (`parsed`) or stopped at an error.
DocumentScan finish(ScanHandler& h, std::string_view bytes, bool parsed) {
  DocumentScan out = std::move(h.out);
  const auto& spans = h.texts.spans;
  out.spansLost = h.texts.lost;
  out.usable = parsed && !h.gaveUp && h.docIsObject() && out.recs.size() == spans.size();
  if (out.usable) out.top = std::move(h.st.release().as_object());
  if (parsed && !out.spansLost) {
    // Texts belong to elements one for one; a mismatch (an element that was not a record) leaves
    // every record without one, as the whole-value reading does.
    out.recs.resize(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const RecordTexts::Span& span = spans[i];
      if (span.begin != RecordTexts::kUnknown && span.end != RecordTexts::kUnknown) out.recs[i].text = bytes.substr(span.begin, span.end - span.begin);
    }
  }
  return out;
}

void prepare(ScanHandler& h, std::string_view bytes) {
  h.st.reset();
  // Growing these lists a record at a time costs more than the records' own checks; a stored
  // record takes well over 64 bytes.
  std::size_t records = std::min(bytes.size() / 64, kMaxRecords + 1);
  h.out.recs.reserve(records);
  h.texts.spans.reserve(records);
}

}  // namespace

DocumentScan scanDocument(std::string_view bytes, const TriggerSet& triggers) {
  unsigned char temp[BOOST_JSON_STACK_BUFFER_SIZE];
  {
    // The whole-buffer reader first; Boost's parser when it gives up (an error, an escaped key,
    // a fraction outside the records), which then also words the error.
    ScanHandler h(bytes, triggers, temp, sizeof temp);
    prepare(h, bytes);
    if (readJsonEvents(bytes, h, kMaxDocumentDepth)) return finish(h, bytes, true);
  }
  boost::json::parse_options options;
  options.max_depth = kMaxDocumentDepth;
  boost::json::basic_parser<ScanHandler> parser(options, bytes, triggers, temp, sizeof temp);
  ScanHandler& h = parser.handler();
  prepare(h, bytes);
  boost::system::error_code ec;
  std::size_t used = parser.write_some(false, bytes.data(), bytes.size(), ec);
  return finish(h, bytes, !ec && used == bytes.size());
}

}  // namespace vemo
