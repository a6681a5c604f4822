/*
 * Sets or removes one field of a person or organization: contact lists, dates, the `howWeMet` text
 * and groups. `setPeopleField` finds the record and hands the raw value to `fieldValue`, which
 * picks the rule for the key and returns the value to store. Null is the shared signal for
 * removal: the helpers return it for empty input, and the setter then drops the key. A refusal
 * comes back before the record is patched.
 */
#include "core/catalogue/people_field_op.hpp"

#include "core/text/entered_text.hpp"
#include "core/records/engine/op_terms.hpp"
#include "core/records/types/contact_text.hpp"
#include "core/records/engine/exec_context.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/schema/record_schemas.hpp"
#include "core/text/utf8.hpp"

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <array>

namespace vemo {
namespace {

namespace json = boost::json;

constexpr std::array<std::string_view, 4> kContactLists = {"emails", "phones", "addresses", "urls"};
// The limits are also written out in the messages below ("Up to 20", "up to 40 characters", "Up to
// 500 characters"), so change both together.
constexpr std::size_t kMaxEntries = 20;
constexpr std::size_t kMaxLabel = 40;
constexpr std::size_t kMaxHowWeMet = 500;
constexpr std::size_t kToastLength = 80;

// Reads loosely typed flags. Any non-empty string counts as true, even "false", and so do empty
// arrays and objects; 0 and "" are false.
bool truthy(const json::value* v) {
  if (v == nullptr || v->is_null()) return false;
  if (v->is_bool()) return v->get_bool();
  if (v->is_number()) return v->to_number<double>() != 0;
  if (v->is_string()) return !v->get_string().empty();
  return true;
}

// Zero, false and an empty object are not empty here, so they go on to the type checks and don't
// remove the field.
bool isEmptyValue(const json::value& v) {
  return v.is_null() || (v.is_string() && v.get_string().empty()) || (v.is_array() && v.get_array().empty());
}

// The stored list, or null to remove the key.
OrError<json::value> contactList(std::string_view key, const json::value& value) {
  const std::string field(key);
  if (isEmptyValue(value)) return json::value(nullptr);
  if (!value.is_array()) return OpError::invalid("Type a value or remove the entry", field);
  const json::array& entries = value.get_array();
  if (entries.size() > kMaxEntries) return OpError::invalid("Up to 20 " + field, field);
  // Counted before any entry is examined, so two primaries are refused even when an entry is blank
  // as well.
  const auto primaries = std::count_if(entries.begin(), entries.end(), [](const json::value& e) {
    return e.is_object() && truthy(e.get_object().if_contains("pref"));
  });
  if (primaries > 1) return OpError::invalid("Only one entry can be primary", field);
  json::array out;
  for (const auto& e : entries) {
    const json::object* entry = e.if_object();
    const std::string v = entry ? trimmedText(stringMember(*entry, "value")) : std::string();
    // One blank entry refuses the whole list; it isn't dropped silently. Entries that aren't
    // objects stop here too, which is why `entry` can be used without a null check further down.
    if (v.empty()) return OpError::invalid("Type a value or remove the entry", field);
    json::object stored{{"value", v}};
    if (const std::string label = entry ? trimmedText(stringMember(*entry, "label")) : std::string(); !label.empty()) {
      // Measured after trimming, in UTF-16 units, so a character outside the basic plane, such as
      // most emoji, counts as two.
      if (text::utf16Length(label) > kMaxLabel) return OpError::invalid("A label is up to 40 characters", field);
      stored["label"] = label;
    }
    if (key == "emails" && !looksLikeEmail(v)) return OpError::invalid("Type an address like ana@example.com", field);
    if (key == "phones" && !looksLikePhone(v)) return OpError::invalid("Type a phone number like +386 40 000 000", field);
    // The flag is stored only when true. Each entry is built anew, so members other than `value`,
    // `label` and `pref` don't reach the record.
    if (truthy(entry->if_contains("pref"))) stored["pref"] = true;
    out.emplace_back(std::move(stored));
  }
  return json::value(std::move(out));
}

// A list keeps the first of each non-empty string and skips the rest: ["a", "", 3, "b", "a"]
// becomes ["a", "b"]. A single string becomes a list of one, and a list with nothing usable, such
// as [3], removes the field.
OrError<json::value> groupList(std::string_view key, const json::value& value) {
  if (isEmptyValue(value)) return json::value(nullptr);
  json::array out;
  if (value.is_array()) {
    for (const auto& g : value.get_array()) {
      if (!g.is_string() || g.get_string().empty()) continue;
      if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
    }
  } else if (value.is_string()) {
    out.push_back(value);
  } else {
    return OpError::invalid("Unknown property " + std::string(key), std::string(key));
  }
  if (out.empty()) return json::value(nullptr);
  return json::value(std::move(out));
}

OrError<json::value> fieldValue(const ExecContext& ctx, bool person, std::string_view key, const json::value& value) {
  const std::string field(key);
  const bool contact = std::find(kContactLists.begin(), kContactLists.end(), key) != kContactLists.end();
  // Organizations have no `urls`: for them the key falls through to the "Unknown property" refusal
  // at the end.
  if (contact && !(key == "urls" && !person)) return contactList(key, value);
  if (person && (key == "birthday" || key == "metOn")) {
    if (isEmptyValue(value)) return json::value(nullptr);
    // A value that isn't a string is shown as JSON, so 5 gives "5 isn't a date".
    const std::string shown = value.is_string() ? std::string(value.get_string()) : json::serialize(value);
    if (!value.is_string() || !isFlexibleDate(value.get_string())) return OpError::invalid(shown + " isn't a date", field);
    return value;
  }
  if (person && key == "howWeMet") {
    if (isEmptyValue(value)) return json::value(nullptr);
    if (!value.is_string()) return OpError::invalid("Unknown property " + field, field);
    if (text::utf16Length(text::sanitizeUtf8(value.get_string())) > kMaxHowWeMet) {
      return OpError::invalid("Up to 500 characters", field);
    }
    return value;
  }
  if (key == "groups" || key == "groupsOff") {
    // Tested before the value is looked at, so other actors can't clear the groups either.
    if (ctx.call().actor.who != "kalo") return OpError{"forbidden", "Groups are the owner\u2019s", field, {}};
    return groupList(key, value);
  }
  return OpError::invalid("Unknown property " + field, field);
}

ExecResult setPeopleField(ExecContext& ctx, const json::object& args) {
  auto found = ctx.must(stringMember(args, "id"));
  if (!found) return found.error();
  const Record& record = **found;
  const bool person = record.type() == "person";
  if (!person && record.type() != "org") return OpError::invalid("Only people and organizations have these fields");
  const std::string key(stringMember(args, "key"));
  // A missing `value` is treated like null and so removes the field.
  static const json::value kNull;
  const json::value* given = args.if_contains("value");
  auto value = fieldValue(ctx, person, key, given ? *given : kNull);
  if (!value) return value.error();
  FieldEdit edit;
  if (value->is_null()) {
    edit.drop(key);
  } else {
    edit.put(key, std::move(*value));
  }
  auto patched = ctx.patch(record.id(), edit);
  if (!patched) return patched.error();
  ctx.log("edited", std::string(record.id()), "Changed " + key);
  const auto* toast = args.if_contains("toast");
  // Without a toast text the op still succeeds; the empty optional only means there is no outcome
  // to show.
  if (toast == nullptr || !toast->is_string()) return std::optional<OpOutcome>();
  return OpOutcome{Toast{firstChars(toast->get_string(), kToastLength), true, std::nullopt}, std::nullopt, {}};
}

}  // namespace

// The op's `toast` argument comes from the caller, so the same op can announce different edits.
void registerPeopleFieldOp(OpRegistry& registry) {
  defineOp(registry, {.name = "people.field.set", .label = "Edit", .roles = "w c a i"}, setPeopleField);
}

}  // namespace vemo
