/*
 * Converts calls and results between structs and JSON, and renders an actor as the string used in
 * stamps and activity. Reading checks each member and returns the first problem as an `invalid`
 * error carrying the field's name. Writing leaves unset optional members out instead of writing
 * null, and opResultToJson assembles its output from the smaller writers.
 */
#include "core/records/engine/op_call.hpp"

#include <boost/json/array.hpp>

namespace vemo {

// The device matters only for `kalo`: `agent/claude` on `laptop` stays `agent/claude`.
std::string actorString(const Actor& actor) {
  if (actor.who != "kalo") return actor.who;
  std::string device = actor.device.value_or("mac");
  if (device == "cli") return "kalo/cli";
  return "kalo@" + device;
}

boost::json::value actorToJson(const Actor& actor) {
  boost::json::object out;
  out["who"] = actor.who;
  if (actor.device) out["device"] = *actor.device;
  return out;
}

OrError<OpCall> opCallFromJson(const boost::json::value& json) {
  const auto* o = json.if_object();
  if (o == nullptr) return OpError::invalid("A call must be an object");
  // Yields nullopt for a wrong type or a missing required member, and an empty string for a
  // missing optional one. A missing `op` therefore gets the same message as a numeric one.
  auto text = [&](std::string_view key, bool required) -> std::optional<std::string> {
    const auto* v = o->if_contains(key);
    if (v == nullptr) return required ? std::nullopt : std::optional<std::string>("");
    if (!v->is_string()) return std::nullopt;
    return std::string(v->get_string());
  };
  OpCall call;
  auto opId = text("opId", false), op = text("op", true), at = text("at", true);
  // The checks go in a fixed order, so a call with both `op` and `at` bad reports `op`.
  if (!opId) return OpError::invalid("opId must be a string", "opId");
  if (!op) return OpError::invalid("op must be a string", "op");
  if (!at) return OpError::invalid("at must be a string", "at");
  call.opId = *opId;
  call.op = *op;
  call.at = *at;
  // Taken over whatever its type; when absent, args stays null, which stands for no arguments.
  if (const auto* args = o->if_contains("args")) call.args = *args;
  // Each step passes null on, so a missing actor, a non-object actor and a missing `who` all end
  // in the single check below.
  const auto* actor = o->if_contains("actor");
  const auto* actorObject = actor ? actor->if_object() : nullptr;
  const auto* who = actorObject ? actorObject->if_contains("who") : nullptr;
  if (who == nullptr || !who->is_string()) return OpError::invalid("actor.who must be a string", "actor");
  call.actor.who = std::string(who->get_string());
  // An explicit null device counts as absent; other non-string values are refused.
  if (const auto* device = actorObject->if_contains("device"); device && !device->is_null()) {
    if (!device->is_string()) return OpError::invalid("actor.device must be a string", "actor");
    call.actor.device = std::string(device->get_string());
  }
  return call;
}

boost::json::value activityToJson(const ActivityEntry& e) {
  return boost::json::object{{"verb", e.verb}, {"subject", e.subject}, {"text", e.text},
                             {"tx", e.tx},     {"at", e.at},           {"actor", e.actor}};
}

namespace {

boost::json::value toastToJson(const Toast& t) {
  boost::json::object out{{"text", t.text}, {"undo", t.undo}};
  if (t.name) out["name"] = *t.name;
  return out;
}

}  // namespace

boost::json::value opResultToJson(const OpResult& r) {
  boost::json::object out;
  out["txId"] = r.txId;
  out["op"] = r.op;
  out["actor"] = actorToJson(r.actor);
  out["at"] = r.at;
  out["changes"] = patchesToJson(r.changes);
  out["undoable"] = r.undoable;
  boost::json::array activity;
  for (const auto& a : r.activity) activity.push_back(activityToJson(a));
  out["activity"] = std::move(activity);
  if (r.toast) out["toast"] = toastToJson(*r.toast);
  if (r.nav) out["nav"] = *r.nav;
  // Left out when empty, unlike `activity`, which is written even as an empty array.
  if (!r.regenerate.empty()) {
    boost::json::array ids;
    for (const auto& id : r.regenerate) ids.push_back(boost::json::string(id));
    out["regenerate"] = std::move(ids);
  }
  return out;
}

}  // namespace vemo
