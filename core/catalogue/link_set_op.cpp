/*
 * Changes the links of an item in two steps, first the context and then the separate link keys,
 * each working on a copy. References are resolved to record ids and checked before anything is
 * stored, and the record is patched once at the end, so an error in either step leaves it
 * untouched. mergeLinks does the second step without an ExecContext, so it can be called with just
 * a state and two objects.
 */
#include "core/catalogue/link_set_op.hpp"

#include "core/records/engine/op_terms.hpp"
#include "core/catalogue/type_registry.hpp"
#include "core/records/engine/exec_context.hpp"
#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/state/record_id.hpp"

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <array>

namespace vemo {
namespace {

namespace json = boost::json;

// mergeLinks refuses a change to a key that isn't listed here.
constexpr std::array<std::string_view, 5> kLinkKeys = {"people", "project", "place", "about", "aboutAt"};
constexpr std::string_view kNotFound = "Linked record not found";

bool isEmptyValue(const json::value& v) { return v.is_null() || (v.is_array() && v.get_array().empty()); }

// JSON numbers may arrive as signed, unsigned or floating point, so 12 and 12.0 both pass, while
// -1 and 12.5 do not.
bool isNonNegativeInteger(const json::value& v) {
  if (v.is_int64()) return v.get_int64() >= 0;
  if (v.is_uint64()) return true;
  if (v.is_double()) {
    const double d = v.get_double();
    // The upper bound is 2^53 - 1, up to which a double holds whole numbers exactly. It is tested
    // before the cast, which would be undefined for a value too large for int64.
    return d >= 0 && d <= 9007199254740991.0 && d == static_cast<double>(static_cast<std::int64_t>(d));
  }
  return false;
}

// The resolved ids of a value (one id or a list); a part that names no record fails.
OrError<std::vector<std::string>> resolveAll(const VaultState& state, std::string_view key, const json::value& v) {
  std::vector<std::string> ids;
  auto one = [&](const json::value& part) -> Status {
    std::string id = part.is_string() ? resolveId(state, part.get_string()) : std::string();
    if (id.empty()) return OpError::invalid(std::string(kNotFound), std::string(key));
    // `people` takes ids of the kind `person`, while `project` and `place` take their own kind.
    // `about` may name a record of another kind, so it is left out of the check.
    const bool typed = key == "people" || key == "project" || key == "place";
    const std::string_view want = key == "people" ? std::string_view("person") : key;
    if (typed && idKind(id) != want) return OpError::invalid("That can't be the " + std::string(key), std::string(key));
    // Compares resolved ids, so an id and an alias of the same record give one entry. The first
    // position is kept.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    return std::nullopt;
  };
  if (v.is_array()) {
    for (const auto& part : v.get_array()) VEMO_TRY(one(part));
  } else {
    VEMO_TRY(one(v));
  }
  return ids;
}

// The value a key stores, or null to remove it.
OrError<json::value> mergedValue(const VaultState& state, std::string_view key, const json::value& v) {
  // Comes before the checks by key, so that null clears `aboutAt` too instead of failing as a bad
  // time.
  if (isEmptyValue(v)) return json::value(nullptr);
  if (key == "aboutAt") {
    if (!isNonNegativeInteger(v)) return OpError::invalid("Bad time in the recording", "aboutAt");
    return v;
  }
  if (v.is_number()) return OpError::invalid(std::string(key) + " is not a time", std::string(key));
  // Mail threads aren't looked up as records; the id is checked for its form and stored as given.
  if (key == "about" && v.is_string() && v.get_string().starts_with("mail:")) {
    if (!isMailThreadId(v.get_string())) return OpError::invalid(std::string(kNotFound), "about");
    return v;
  }
  auto ids = resolveAll(state, key, v);
  if (!ids) return ids.error();
  // Stored as a list even for one person: "person:ana" becomes ["person:ana"].
  if (key == "people") {
    json::array list;
    for (auto& id : *ids) list.emplace_back(id);
    return json::value(std::move(list));
  }
  // There is at least one id here: an empty list has returned above, and a part that can't be
  // resolved is an error. Given a list, a single-valued key keeps its first id.
  return json::value(ids->front());
}

// The record must have an `audio` field that isn't null.
bool hasRecording(const VaultState& state, const json::value* about) {
  if (about == nullptr || !about->is_string()) return false;
  RecordPtr r = resolveRecord(state, about->get_string());
  const json::value* audio = r ? r->field("audio") : nullptr;
  return audio != nullptr && !audio->is_null();
}

// A project replaces project and place; a place replaces the place, and the project too when
// there was no place; clearing takes the place, else the project.
OrError<json::object> withContext(const VaultState& state, json::object links, const json::value& context) {
  // Read before the links change, because the branches below depend on what was there at the
  // start.
  const bool hadPlace = links.contains("place");
  if (context.is_null()) {
    // With both a project and a place, the first clearing removes the place and the second one the
    // project.
    eraseKeepOrder(links, hadPlace ? "place" : "project");
    return links;
  }
  RecordPtr target = context.is_string() ? resolveRecord(state, context.get_string()) : nullptr;
  if (!target) return OpError::invalid(std::string(kNotFound), "context");
  const std::string id(target->id());
  if (target->type() == "project") {
    setKeepOrder(links, "project", json::string(id));
    eraseKeepOrder(links, "place");
  } else if (target->type() == "place") {
    setKeepOrder(links, "place", json::string(id));
    // From a project alone, choosing a place leaves just the place. From a project with a place,
    // only the place changes and the project stays.
    if (!hadPlace) eraseKeepOrder(links, "project");
  } else {
    return OpError::invalid("A context is a project or a place", "context");
  }
  return links;
}

ExecResult setLinks(ExecContext& ctx, const json::object& args) {
  auto found = ctx.must(stringMember(args, "id"));
  if (!found) return found.error();
  // `found` holds the record, so `item` can still be read after the patch below has replaced the
  // state.
  const Record& item = **found;
  if (item.type() != "item") return OpError::invalid(displayTitle(item) + " isn't a todo, event or note");
  const json::value* old = item.field("links");
  json::object links = old && old->is_object() ? old->get_object() : json::object();
  // The context goes first, so a `project` or `place` given in `links` has the last word.
  if (const auto* context = args.if_contains("context")) {
    auto changed = withContext(ctx.state(), std::move(links), *context);
    if (!changed) return changed.error();
    links = std::move(*changed);
  }
  if (const auto* changes = args.if_contains("links"); changes && changes->is_object()) {
    auto merged = mergeLinks(ctx.state(), links, changes->get_object());
    if (!merged) return merged.error();
    links = std::move(*merged);
  }
  // No `links` field and no links left both count as empty text, so clearing what isn't there is
  // no change. A stored empty object gives "{}" instead and is dropped.
  const std::string before = old ? json::serialize(*old) : std::string();
  const std::string after = links.empty() ? std::string() : json::serialize(links);
  // Returns before the patch and the log, so repeating a call adds no activity entry.
  if (before == after) return std::optional<OpOutcome>();
  FieldEdit edit;
  if (links.empty()) {
    edit.drop("links");
  } else {
    edit.put("links", std::move(links));
  }
  auto patched = ctx.patch(item.id(), edit);
  if (!patched) return patched.error();
  ctx.log("linked", std::string(item.id()), "Changed links");
  return std::optional<OpOutcome>();
}

}  // namespace

OrError<json::object> mergeLinks(const VaultState& state, const json::object& current, const json::object& changes) {
  json::object links = current;
  for (const auto& [key, value] : changes) {
    if (std::find(kLinkKeys.begin(), kLinkKeys.end(), std::string_view(key)) == kLinkKeys.end()) {
      return OpError::invalid(std::string(key) + " is not a link", std::string(key));
    }
    auto merged = mergedValue(state, key, value);
    if (!merged) return merged.error();
    if (merged->is_null()) {
      eraseKeepOrder(links, key);
    } else {
      setKeepOrder(links, key, std::move(*merged));
    }
  }
  // A time has no meaning without its recording, so clearing `about` with null takes `aboutAt`
  // along. If the caller also sends `aboutAt`, that value is kept and judged below.
  const auto* about = changes.if_contains("about");
  if (about && about->is_null() && !changes.contains("aboutAt")) eraseKeepOrder(links, "aboutAt");
  // Looks at the merged links, after the loop, so the order of keys in `changes` doesn't matter.
  // It also catches a change of `about` alone: pointing it at a record without audio is refused
  // while an old `aboutAt` remains.
  if (links.contains("aboutAt") && !hasRecording(state, links.if_contains("about"))) {
    return OpError::invalid("A time only goes with a recording", "aboutAt");
  }
  return links;
}

void registerLinkSetOp(OpRegistry& registry) {
  // The letters stand for the roles web, cli, agent-intake and import. The mode isn't given, which
  // makes it offline.
  defineOp(registry, {.name = "link.set", .label = "Link", .roles = "w c a i"}, setLinks);
}

}  // namespace vemo
