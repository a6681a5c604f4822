// Calls for the page's storage backend: operation definitions for the dispatcher, and the
// vault document's members that the engine does not hold (preferences, meta, the activity
// log), read from and written into a whole document.
//
// The document travels as bytes beside the JSON (the page hands over the session's current
// document); the fixtures pass it as `document` text instead. For example
//
//   backend.activityFor {subject: "event:a", n: 10}  → the last ten lines about it, newest first
//   backend.rewrite {prefs: {theme: "dark"}}         → the document's bytes with `prefs` replaced
#include "core/records/op_def.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace vemo {
namespace {

boost::json::object readDocument(const boost::json::object& args) {
  std::string_view text = args.contains("document") ? calls::stringArg(args, "document") : calls::inputBytes();
  boost::system::error_code ec;
  boost::json::value doc = boost::json::parse(text, ec);
  // The page only hands over documents the session wrote, so a bad one is the caller's fault.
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
  const OpDef* def = opDef(calls::stringArg(calls::argsObject(value), "name"));
  if (def == nullptr) return nullptr;
  boost::json::array roles(def->roles.begin(), def->roles.end());
  boost::json::array ids(def->ids.begin(), def->ids.end());
  return boost::json::object{{"name", def->name},
                             {"label", def->label},
                             {"mode", def->mode == OpMode::online ? "online" : "offline"},
                             {"undoable", def->undoable},
                             {"protected", def->isProtected},
                             {"bulk", def->bulk},
                             {"roles", std::move(roles)},
                             {"ids", std::move(ids)}};
}

// {document?} → {prefs, meta, activity: number of lines}
boost::json::value documentInfoCall(const boost::json::value& value) {
  boost::json::object doc = readDocument(calls::argsObject(value));
  return boost::json::object{{"prefs", objectMember(doc, "prefs")},
                             {"meta", objectMember(doc, "meta")},
                             {"activity", listMember(doc, "activity").size()}};
}

// {document?, subject?, n?} → the last n lines whose subject is the id, newest first; without
// a subject every line in stored order.
boost::json::value activityForCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  boost::json::object doc = readDocument(args);
  const auto& lines = listMember(doc, "activity");
  if (!args.contains("subject")) return lines;
  std::string_view subject = calls::stringArg(args, "subject");
  double n = calls::numberArg(args, "n");
  boost::json::array out;
  for (auto it = lines.rbegin(); it != lines.rend() && static_cast<double>(out.size()) < n; ++it) {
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

// {document?, batch?, prefs?, asJson?} → the rewritten document as bytes ({size}; with
// `asJson` as JSON instead, for the fixtures), or {error} for a batch with storage values,
// which a local vault has no place for.
boost::json::value rewriteCall(const boost::json::value& value) {
  const auto& args = calls::argsObject(value);
  boost::json::object doc = readDocument(args);
  if (const auto* batch = args.if_contains("batch")) {
    if (!batch->is_object()) throw calls::BadArguments("argument batch must be an object");
    if (!listMember(batch->get_object(), "values").empty()) {
      return boost::json::object{{"error", "Unsupported local value"}};
    }
    applyBatch(doc, batch->get_object());
  }
  if (const auto* prefs = args.if_contains("prefs")) {
    if (!prefs->is_object()) throw calls::BadArguments("argument prefs must be an object");
    doc["prefs"] = *prefs;
  }
  if (args.contains("asJson") && calls::boolArg(args, "asJson")) return doc;
  std::string out = boost::json::serialize(doc);
  std::size_t size = out.size();
  calls::setOutputBytes(std::move(out));
  return boost::json::object{{"size", size}};
}

}  // namespace

VEMO_CALL("backend.opDef", opDefCall);
VEMO_CALL("backend.documentInfo", documentInfoCall);
VEMO_CALL("backend.activityFor", activityForCall);
VEMO_CALL("backend.rewrite", rewriteCall);

}  // namespace vemo
