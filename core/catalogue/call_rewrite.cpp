/*
 * Translates a generic call into specific operation calls by looking at the records it names; it
 * reads the state and changes nothing. The entry point picks a rewriter by operation name, and
 * property changes are split further by record type. A result has four forms: nullopt keeps the
 * call, a list replaces it, an empty list means there is nothing to run, and an error refuses it.
 */
#include "core/catalogue/call_rewrite.hpp"

#include "core/catalogue/type_registry.hpp"
#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/state/record_id.hpp"

#include <algorithm>
#include <array>

namespace vemo {
namespace {

namespace json = boost::json;
using Rewritten = std::optional<OrError<std::vector<OpCall>>>;

// Starts from a copy, so the fields other than the operation and its arguments carry over to the
// replacement.
OpCall withOp(const OpCall& call, std::string op, json::object args) {
  OpCall out = call;
  out.op = std::move(op);
  out.args = std::move(args);
  return out;
}

Rewritten one(const OpCall& call, std::string op, json::object args) {
  return OrError<std::vector<OpCall>>(std::vector<OpCall>{withOp(call, std::move(op), std::move(args))});
}

// A missing value, null, "" and [] all mean "clear this". False, 0 and an empty object do not.
bool isEmptyValue(const json::value* v) {
  return v == nullptr || v->is_null() || (v->is_string() && v->get_string().empty()) ||
         (v->is_array() && v->get_array().empty());
}

// The pointer leads into the record, so the caller must keep the record alive while using it.
const json::object* linksOf(const Record& r) {
  const auto* v = r.field("links");
  return v ? v->if_object() : nullptr;
}

// reminder.fire {todo}: the item's first unhandled reminder, else its first, else `r1`.
Rewritten fireTodoReminder(const VaultState& state, const OpCall& call, const json::object& args) {
  const std::string todo(stringMember(args, "todo"));
  json::object fire{{"id", todo}};
  // An id that resolves to no record is passed on as it was given, with key "r1".
  if (RecordPtr item = resolveRecord(state, todo)) {
    const auto* list = item->field("reminders");
    if (list == nullptr || !list->is_array() || list->get_array().empty()) {
      // A known item without reminders has nothing to fire, so the call is replaced by no calls at
      // all.
      return OrError<std::vector<OpCall>>(std::vector<OpCall>{});
    }
    const json::array& entries = list->get_array();
    // A reminder counts as unhandled when "handled" is missing or null. With r1 handled and r2
    // without the field, r2 is chosen.
    auto unhandled = std::find_if(entries.begin(), entries.end(), [](const json::value& e) {
      const auto* handled = e.is_object() ? e.get_object().if_contains("handled") : nullptr;
      return e.is_object() && (handled == nullptr || handled->is_null());
    });
    // The list is known to hold something here, so taking the front entry is valid when all are
    // handled.
    const json::value& chosen = unhandled != entries.end() ? *unhandled : entries.front();
    const std::string_view key = chosen.is_object() ? stringMember(chosen.get_object(), "key") : "";
    fire["id"] = item->id();
    fire["key"] = key.empty() ? std::string_view("r1") : key;
  } else {
    fire["key"] = "r1";
  }
  if (const auto* at = args.if_contains("at")) fire["at"] = *at;
  return one(call, "reminder.fire", std::move(fire));
}

Rewritten itemPropSet(const OpCall& call, const Record& item, std::string_view key, const json::value& value) {
  constexpr std::array<std::string_view, 4> kFeedFields = {"title", "location", "start", "end"};
  // Stands before the key branches so that none of them can pass on a change to a field the feed
  // owns. Other keys, such as notes, go on as for any item.
  if (isFeedItem(item) && std::find(kFeedFields.begin(), kFeedFields.end(), key) != kFeedFields.end()) {
    return OrError<std::vector<OpCall>>(OpError::forbidden(std::string(kFeedEventReadOnly)));
  }
  const json::string id(item.id());
  const bool empty = isEmptyValue(&value);
  if (key == "text") return one(call, "todo.edit", {{"id", id}, {"text", value}});
  if (key == "day" && empty) return one(call, "todo.unplan", {{"id", id}});
  if (key == "day" || key == "time") return one(call, "todo.plan", {{"id", id}, {key, value}});
  if (key == "duration" || key == "deadline" || key == "repeat") return one(call, "task.set", {{"id", id}, {key, value}});
  if (key == "context") return one(call, "link.set", {{"id", id}, {"context", value}});
  // Names just the one link key being set, not the item's other links.
  if (key == "people" || key == "about") return one(call, "link.set", {{"id", id}, {"links", json::object{{key, value}}}});
  if (key == "notes") return one(call, "body.set", {{"id", id}, {"text", value}});
  if (key == "event") {
    if (empty) return one(call, "item.removeFacet", {{"id", id}, {"facet", "time"}});
    return one(call, "item.addFacet", {{"id", id}, {"facet", "time"}, {"value", value}});
  }
  // A key without a branch above, such as the title of an item outside a feed, leaves the call as
  // it is.
  return std::nullopt;
}

// The contact list with its primary entry (the one marked `pref`, else the first) given the
// new value, or removed when the value is empty.
json::array withPrimary(const Record& record, std::string_view list, const json::value& value) {
  const auto* current = record.field(list);
  // Edits a copy of the list; the record changes when the rewritten call runs. A missing field or
  // one that is not an array counts as an empty list.
  json::array entries = current && current->is_array() ? current->get_array() : json::array();
  auto primary = std::find_if(entries.begin(), entries.end(), [](const json::value& e) {
    const auto* pref = e.is_object() ? e.get_object().if_contains("pref") : nullptr;
    return pref && pref->is_bool() && pref->get_bool();
  });
  if (primary == entries.end() && !entries.empty()) primary = entries.begin();
  if (isEmptyValue(&value)) {
    if (primary != entries.end()) entries.erase(primary);
    return entries;
  }
  // With no entry to update, or a primary that is not an object, the new value goes to the front
  // marked `pref`, and entries already there stay behind it.
  if (primary == entries.end() || !primary->is_object()) {
    entries.insert(entries.begin(), json::object{{"value", value}, {"pref", true}});
  } else {
    // Changes the value alone, so the entry's label and `pref` mark survive.
    setKeepOrder(primary->as_object(), "value", value);
  }
  return entries;
}

Rewritten propSet(const VaultState& state, const OpCall& call, const json::object& args) {
  RecordPtr record = getRecord(state, stringMember(args, "id"));
  if (!record) return std::nullopt;
  const std::string_view key = stringMember(args, "key");
  // Stands in for an omitted value, so leaving "value" out clears the property just as null does.
  // It is static so that the reference passed on stays valid.
  static const json::value kNull;
  const json::value* value = args.if_contains("value");
  if (record->type() == "item") return itemPropSet(call, *record, key, value ? *value : kNull);
  if (record->type() == "person" || record->type() == "org") {
    // Maps the singular key to the field that holds the list; any other key keeps the call
    // unchanged. The rewritten call carries the whole list, not just the entry that changed.
    const std::string_view list = key == "email" ? "emails" : key == "phone" ? "phones" : key == "address" ? "addresses" : "";
    if (list.empty()) return std::nullopt;
    return one(call, "people.field.set",
               {{"id", record->id()}, {"key", list}, {"value", withPrimary(*record, list, value ? *value : kNull)}});
  }
  return std::nullopt;
}

// The link key a target goes under on an item.
std::string_view linkKeyFor(std::string_view target) {
  // "person:bo" goes under people and "project:p" under project; kinds not listed here share
  // "about".
  const std::string_view kind = idKind(target);
  if (kind == "person") return "people";
  if (kind == "project" || kind == "place") return kind;
  return "about";
}

// link / unlink {from item, to}: the item's links with the target added or taken out.
Rewritten linkItem(const VaultState& state, const OpCall& call, const json::object& args) {
  RecordPtr item = getRecord(state, stringMember(args, "from"));
  const std::string_view to = stringMember(args, "to");
  if (!item || item->type() != "item" || to.empty()) return std::nullopt;
  const bool adding = call.op == "link";
  const std::string_view key = linkKeyFor(to);
  const json::object* links = linksOf(*item);
  const json::value* current = links ? links->if_contains(key) : nullptr;
  json::value changed;
  if (key == "people") {
    json::array people = current && current->is_array() ? current->get_array() : json::array();
    const json::value target(to);
    // Takes the target out first even when adding, so linking twice leaves one entry, now last:
    // [ana, bo] linked to ana becomes [bo, ana].
    auto end = std::remove(people.begin(), people.end(), target);
    people.erase(end, people.end());
    if (adding) people.push_back(target);
    changed = std::move(people);
  } else if (adding) {
    // Keys other than people hold a single target, so a new link replaces the one before it.
    changed = to;
  } else if (current && current->is_string() && current->get_string() == to) {
    changed = nullptr;
  } else {
    // The item does not hold this target, so the call names no links and a link to something else
    // under the same key stays.
    return one(call, "link.set", {{"id", item->id()}});
  }
  return one(call, "link.set", {{"id", item->id()}, {"links", json::object{{key, std::move(changed)}}}});
}

}  // namespace

std::optional<OrError<std::vector<OpCall>>> rewriteGenericCall(const VaultState& state, const OpCall& call) {
  const json::object* args = call.args.if_object();
  if (args == nullptr) return std::nullopt;
  if (call.op == "reminder.fire" && args->contains("todo")) return fireTodoReminder(state, call, *args);
  if (call.op == "prop.set") return propSet(state, call, *args);
  if (call.op == "link" || call.op == "unlink") return linkItem(state, call, *args);
  return std::nullopt;
}

}  // namespace vemo
