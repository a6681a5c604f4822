// Calls for the page's storage backend: operation definitions for the dispatcher, and the
// vault document's members that the engine does not hold (preferences, meta, the activity
// log), read from and written into a whole document.
//
// The document travels as bytes beside the JSON (the page hands over the session's current
// document); the fixtures pass it as `document` text instead. For example
//
//   backend.activityFor {subject: "event:a", n: 10}  → the last ten lines about it, newest first
#include "core/records/engine/op_def.hpp"
#include "core/operations/application_ops.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace vemo {
namespace {

std::string_view documentText(const boost::json::object& args) {
  return args.contains("document") ? calls::stringArg(args, "document") : calls::inputBytes();
}

// A member of the document's top-level object, as the byte spans of its key and value.
struct MemberSpan {
  std::string_view key;
  std::string_view value;
};

// Top-level members found by walking the bytes, without building the values: a 5 MiB vault
// holds one small `prefs` and `meta` beside megabytes of records, and the document the page
// hands over already passed its check, so it is valid JSON.
class DocumentScan {
 public:
  explicit DocumentScan(std::string_view text) : text_(text) {
    std::size_t i = skipSpace(0);
    if (i >= text_.size() || text_[i] != '{') throw calls::BadArguments("document is not a JSON object");
    i = skipSpace(i + 1);
    while (i < text_.size() && text_[i] != '}') {
      if (text_[i] != '"') throw calls::BadArguments("document is not a JSON object");
      std::size_t keyEnd = skipString(i);
      std::string_view key = text_.substr(i + 1, keyEnd - i - 2);
      i = skipSpace(keyEnd);
      if (i >= text_.size() || text_[i] != ':') throw calls::BadArguments("document is not a JSON object");
      std::size_t valueStart = skipSpace(i + 1);
      std::size_t valueEnd = skipValue(valueStart);
      members_.push_back({key, text_.substr(valueStart, valueEnd - valueStart)});
      i = skipSpace(valueEnd);
      if (i < text_.size() && text_[i] == ',') i = skipSpace(i + 1);
    }
  }

  // The member's value text, or empty when the document has none.
  std::string_view member(std::string_view key) const {
    for (const auto& m : members_) {
      if (m.key == key) return m.value;
    }
    return {};
  }

  // The number of elements of an array value's text.
  std::size_t count(std::string_view array) const {
    std::size_t n = 0;
    std::size_t i = skipSpace(offset(array) + 1);
    while (i < text_.size() && text_[i] != ']') {
      i = skipSpace(skipValue(i));
      ++n;
      if (i < text_.size() && text_[i] == ',') i = skipSpace(i + 1);
    }
    return n;
  }

  std::size_t offset(std::string_view part) const { return static_cast<std::size_t>(part.data() - text_.data()); }

 private:
  std::size_t skipSpace(std::size_t i) const {
    while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\n' || text_[i] == '\r' || text_[i] == '\t')) ++i;
    return i;
  }

  // From an opening quote to just past its closing quote.
  std::size_t skipString(std::size_t i) const {
    for (std::size_t j = i + 1;;) {
      j = text_.find_first_of("\"\\", j);
      if (j == std::string_view::npos) throw calls::BadArguments("document is not a JSON object");
      if (text_[j] == '"') return j + 1;
      j += 2;
    }
  }

  std::size_t skipValue(std::size_t i) const {
    if (i >= text_.size()) throw calls::BadArguments("document is not a JSON object");
    if (text_[i] == '"') return skipString(i);
    if (text_[i] != '{' && text_[i] != '[') {
      std::size_t end = text_.find_first_of(",}] \n\r\t", i);
      return end == std::string_view::npos ? text_.size() : end;
    }
    int depth = 0;
    for (std::size_t j = i; j < text_.size();) {
      char c = text_[j];
      if (c == '"') {
        j = skipString(j);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && --depth == 0) return j + 1;
      ++j;
    }
    throw calls::BadArguments("document is not a JSON object");
  }

  std::string_view text_;
  std::vector<MemberSpan> members_;
};

// The member's value parsed, or an empty object or list when absent or of another kind.
boost::json::value parseMember(const DocumentScan& scan, std::string_view key, bool list) {
  std::string_view text = scan.member(key);
  boost::system::error_code ec;
  boost::json::value v = text.empty() ? boost::json::value() : boost::json::parse(text, ec);
  if (list) return !ec && v.is_array() ? v : boost::json::array();
  return !ec && v.is_object() ? v : boost::json::object();
}

boost::json::object readDocument(std::string_view text) {
  boost::system::error_code ec;
  boost::json::value doc = boost::json::parse(text, ec);
  if (ec || !doc.is_object()) throw calls::BadArguments("document is not a JSON object");
  return std::move(doc.as_object());
}

const boost::json::array& listMember(const boost::json::object& doc, std::string_view key) {
  static const boost::json::array empty;
  const auto* v = doc.if_contains(key);
  return v != nullptr && v->is_array() ? v->get_array() : empty;
}

const boost::json::object& objectMember(const boost::json::object& doc, std::string_view key) {
  static const boost::json::object empty;
  const auto* v = doc.if_contains(key);
  return v != nullptr && v->is_object() ? v->get_object() : empty;
}

// {name} → {name, label, mode, undoable, protected, bulk, roles, ids} or null
boost::json::value opDefCall(const boost::json::value& value) {
  const OpDef* def = applicationOps().find(calls::stringArg(calls::argsObject(value), "name"));
  if (def == nullptr) return nullptr;
  boost::json::array roles(def->roles.begin(), def->roles.end());
  const std::vector<std::string> names = def->idArgs();
  boost::json::array ids(names.begin(), names.end());
  return boost::json::object{{"name", def->name},
                             {"label", def->label},
                             {"mode", def->mode == OpMode::online ? "online" : "offline"},
                             {"undoable", def->undoable},
                             {"protected", def->isProtected},
                             {"bulk", def->bulk},
                             {"roles", std::move(roles)},
                             {"ids", std::move(ids)}};
}

// {op, args, millis, bytes: [ten numbers per fresh-id argument]} → {args}: the arguments with
// a fresh id in every fresh-id argument the caller left out. An unknown operation's arguments
// come back as they are (running it is what refuses it).
boost::json::value withIdsCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  const boost::json::object& callArgs = calls::objectArg(args, "args");
  const OpDef* def = applicationOps().find(calls::stringArg(args, "op"));
  if (def == nullptr) return boost::json::object{{"args", callArgs}};
  std::vector<std::uint8_t> random;
  for (const auto& b : calls::arrayArg(args, "bytes")) {
    if (!b.is_number()) throw calls::BadArguments("bytes must be numbers");
    random.push_back(static_cast<std::uint8_t>(b.to_number<double>()));
  }
  if (random.size() < def->ids.size() * kFreshIdRandomBytes) {
    throw calls::BadArguments("ten random bytes per fresh-id argument");
  }
  return boost::json::object{
      {"args", withFreshIds(*def, callArgs, calls::numberArg(args, "millis"), random)}};
}

// {document?} → {prefs, meta, activity: number of lines}
boost::json::value documentInfoCall(const boost::json::value& value) {
  DocumentScan scan(documentText(calls::argsObject(value)));
  std::string_view activity = scan.member("activity");
  return boost::json::object{{"prefs", parseMember(scan, "prefs", false)},
                             {"meta", parseMember(scan, "meta", false)},
                             {"activity", activity.starts_with('[') ? scan.count(activity) : 0}};
}

// {document?, subject?, n?} → the last n lines whose subject is the id, newest first; without
// a subject every line in stored order.
boost::json::value activityForCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  boost::json::value lines = parseMember(DocumentScan(documentText(args)), "activity", true);
  if (!args.contains("subject")) return lines;
  std::string_view subject = calls::stringArg(args, "subject");
  double n = calls::numberArg(args, "n");
  boost::json::array out;
  const auto& all = lines.get_array();
  for (auto it = all.rbegin(); it != all.rend() && static_cast<double>(out.size()) < n; ++it) {
    const auto* s = it->is_object() ? it->get_object().if_contains("subject") : nullptr;
    if (s != nullptr && s->is_string() && s->get_string() == subject) out.push_back(*it);
  }
  return out;
}

std::string_view idOf(const boost::json::value& v) {
  const auto* id = v.is_object() ? v.get_object().if_contains("id") : nullptr;
  if (id == nullptr || !id->is_string()) throw calls::BadArguments("a record without an id");
  return id->get_string();
}

// Applies a storage batch to the document: records by id in stored order (a new id goes to
// the end), bodies likewise, activity appended, meta merged.
void applyBatch(boost::json::object& doc, const boost::json::object& batch) {
  auto list = [&](std::string_view key) -> const boost::json::array& { return listMember(batch, key); };
  std::vector<std::string> order;
  std::map<std::string, boost::json::value, std::less<>> recs;
  for (const auto& r : listMember(doc, "recs")) {
    auto [it, added] = recs.emplace(std::string(idOf(r)), r);
    if (added) order.push_back(it->first);
  }
  std::vector<std::string> bodyOrder;
  std::map<std::string, boost::json::value, std::less<>> bodies;
  for (const auto& b : listMember(doc, "bodies")) {
    if (!b.is_array() || b.get_array().size() != 2 || !b.get_array()[0].is_string()) {
      throw calls::BadArguments("a body entry is not an id and a text");
    }
    auto [it, added] = bodies.emplace(std::string(b.get_array()[0].get_string()), b.get_array()[1]);
    if (added) bodyOrder.push_back(it->first);
  }
  for (const auto& r : list("put")) {
    auto [it, added] = recs.insert_or_assign(std::string(idOf(r)), r);
    if (added) order.push_back(it->first);
  }
  for (const auto& id : list("del")) {
    if (id.is_string()) recs.erase(std::string(id.get_string()));
  }
  for (const auto& pair : list("bodies")) {
    if (!pair.is_array() || pair.get_array().size() != 2 || !pair.get_array()[0].is_string()) {
      throw calls::BadArguments("a batch body is not an id and a text");
    }
    auto [it, added] = bodies.insert_or_assign(std::string(pair.get_array()[0].get_string()), pair.get_array()[1]);
    if (added) bodyOrder.push_back(it->first);
  }
  for (const auto& id : list("delBodies")) {
    if (id.is_string()) bodies.erase(std::string(id.get_string()));
  }

  boost::json::array outRecs;
  for (const auto& id : order) {
    if (auto it = recs.find(id); it != recs.end()) outRecs.push_back(it->second);
  }
  boost::json::array outBodies;
  for (const auto& id : bodyOrder) {
    if (auto it = bodies.find(id); it != bodies.end()) outBodies.push_back(boost::json::array{boost::json::string(id), it->second});
  }
  doc["recs"] = std::move(outRecs);
  doc["bodies"] = std::move(outBodies);
  if (!doc["activity"].is_array()) doc["activity"] = boost::json::array();
  for (const auto& line : list("activity")) doc["activity"].as_array().push_back(line);
  if (!doc["meta"].is_object()) doc["meta"] = boost::json::object();
  // Assigning keeps a member where it stands, so the stored order does not change.
  for (const auto& m : objectMember(batch, "meta")) doc["meta"].as_object()[m.key()] = m.value();
}

// {document?, batch, asText?} → the rewritten document as bytes ({size}; with
// `asText` as text instead, for the fixtures), or {error} for a batch with storage values,
// which a local vault has no place for.
boost::json::value rewriteCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  const auto* batch = args.if_contains("batch");
  if (batch == nullptr || !batch->is_object()) throw calls::BadArguments("argument batch must be an object");
  if (!listMember(batch->get_object(), "values").empty()) {
    return boost::json::object{{"error", "Unsupported local value"}};
  }
  boost::json::object doc = readDocument(documentText(args));
  applyBatch(doc, batch->get_object());
  std::string out = boost::json::serialize(doc);
  if (args.contains("asText") && calls::boolArg(args, "asText")) return boost::json::string(out);
  std::size_t size = out.size();
  calls::setOutputBytes(std::move(out));
  return boost::json::object{{"size", size}};
}

}  // namespace

VEMO_CALL("backend.opDef", opDefCall);
VEMO_CALL("backend.withIds", withIdsCall);
VEMO_CALL("backend.documentInfo", documentInfoCall);
VEMO_CALL("backend.activityFor", activityForCall);
VEMO_CALL("backend.rewrite", rewriteCall);

}  // namespace vemo
