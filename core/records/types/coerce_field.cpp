/*
 * Turns an entered JSON value into the value a field stores, or into a refusal that carries the
 * field's key. Fields that can't be changed are turned away first, blank entries become null, and
 * the rest goes to one converter chosen by the field's kind. The converters share helpers that
 * read scalars as text, split lists and word the refusals, and they keep nothing between calls.
 * Only relations look into the vault state, and only dates and day ranges depend on today.
 */
#include "core/records/types/coerce_field.hpp"

#include "core/text/entered_text.hpp"
#include "core/records/types/contact_text.hpp"
#include "core/records/state/lookups.hpp"
#include "core/records/types/money_text.hpp"
#include "core/records/schema/record_schemas.hpp"
#include "core/records/types/type_catalogue.hpp"
#include "core/text/normalize.hpp"
#include "core/time/parse_day.hpp"

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace vemo {
namespace {

namespace json = boost::json;

constexpr std::size_t kMaxText = 10000;
constexpr std::size_t kShownChars = 40;
// Whole numbers beyond this lose digits as JavaScript numbers.
constexpr double kMaxExact = 9007199254740991.0;

using Coerced = OrError<json::value>;

json::value none() { return json::value(nullptr); }

// `false` and 0 are values, not blanks. A list of blanks such as [""] and an object with empty
// ends are not caught here: tagsValue, relationValue and rangeValue give null for those
// themselves.
bool isBlankEntry(const json::value& v) {
  if (v.is_null()) return true;
  if (v.is_string()) return trimmedText(v.get_string()).empty();
  return v.is_array() && v.get_array().empty();
}

// Scalars as the text a user would have typed; lists and objects have none.
std::optional<std::string> typedText(const json::value& v) {
  // Only strings are trimmed and cut; the number 14 becomes "14" and true becomes "true", which
  // lets boolValue compare words alone.
  if (v.is_string()) return trimmedText(v.get_string(), kMaxText);
  if (v.is_number() || v.is_bool()) return json::serialize(v);
  return std::nullopt;
}

// The entry as it appears in a refusal: short enough for a toast.
std::string shown(const json::value& v) {
  // Lists and objects appear as their JSON, so the message can still quote what was sent.
  const std::string text = v.is_string() ? trimmedText(v.get_string()) : json::serialize(v);
  const std::string cut = firstChars(text, kShownChars);
  return cut.size() < text.size() ? cut + "\u2026" : cut;
}

OpError refused(const FieldDef& field, const json::value& entered, std::string_view what) {
  return OpError::invalid(shown(entered) + " isn't " + std::string(what), std::string(field.key));
}

Coerced plainText(const FieldDef& field, const json::value& entered) {
  const auto text = typedText(entered);
  if (!text) return refused(field, entered, "text");
  return json::value(*text);
}

// Refuses with the hint alone and doesn't quote the entry. The missing text is tested first, since
// `looksRight` needs one to read.
Coerced checkedText(const FieldDef& field, const json::value& entered, bool (*looksRight)(std::string_view),
                    std::string_view hint) {
  const auto text = typedText(entered);
  if (!text || !looksRight(*text)) return OpError::invalid(std::string(hint), std::string(field.key));
  return json::value(*text);
}

// An optional sign, digits and at most one decimal point: what strtod reads here and nothing of
// what it reads beyond (exponents, "inf", hexadecimal).
bool isPlainDecimal(std::string_view t) {
  // The view is a copy, so dropping the sign leaves the caller's text as it was.
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
  const std::size_t point = t.find('.');
  const bool onePoint = point == std::string_view::npos || t.find('.', point + 1) == std::string_view::npos;
  const bool digits = std::all_of(t.begin(), t.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  // The search for a digit turns away "", "-" and ".", which pass the other two tests; ".5" and
  // "5." are accepted.
  return onePoint && digits && t.find_first_of("0123456789") != std::string_view::npos;
}

Coerced numberValue(const FieldDef& field, const json::value& entered) {
  double n = 0;
  if (entered.is_number()) {
    n = entered.to_number<double>();
  } else {
    if (!entered.is_string()) return refused(field, entered, "a number");
    std::string t = trimmedText(entered.get_string(), kMaxText);
    // Every comma becomes a point, so "0,07" is read as 0.07 and "1,234" as 1.234, not as
    // thousands. "1,234.5" ends up with two points and is refused.
    std::replace(t.begin(), t.end(), ',', '.');
    if (!isPlainDecimal(t)) return refused(field, entered, "a number");
    n = std::strtod(t.c_str(), nullptr);
  }
  // A very long run of digits passes isPlainDecimal but overflows to infinity in strtod; it is
  // caught here. The bound also keeps the cast below within int64.
  if (!std::isfinite(n) || std::fabs(n) > kMaxExact) return refused(field, entered, "a number");
  // Whole values are stored as integers however they were entered: "30", 30 and 30.0 all give 30.
  if (n == std::floor(n)) return json::value(static_cast<std::int64_t>(n));
  return json::value(n);
}

Coerced moneyValue(const FieldDef& field, const json::value& entered) {
  std::optional<std::int64_t> cents;
  if (entered.is_int64() || entered.is_uint64() || entered.is_double()) {
    // A number is euros too; it must fit cents exactly.
    const double scaled = entered.to_number<double>() * 100;
    const double rounded = std::round(scaled);
    // Multiplying by 100 is not exact in binary: 0.29 gives 28.999999999999996, which rounds to 29
    // and lies within the tolerance. 0.125 gives 12.5, half a cent away from 13, and is refused
    // rather than rounded.
    if (std::isfinite(scaled) && std::fabs(rounded) <= kMaxExact && std::fabs(scaled - rounded) < 1e-6) {
      cents = static_cast<std::int64_t>(rounded);
    }
  } else if (entered.is_string()) {
    cents = parseEuroCents(trimmedText(entered.get_string(), kMaxText));
  }
  if (!cents) return refused(field, entered, "an amount");
  return json::value(*cents);
}

// "14. 3." or "14.3" as the yearly date "--03-14", or none.
std::optional<std::string> yearlessDay(std::string_view text) {
  // Takes up to `max` digits off the front of `text`, which it shares with `skip`; the result is
  // empty when no digit comes first.
  auto number = [&](std::size_t max) -> std::string {
    std::size_t n = 0;
    while (n < text.size() && n < max && text[n] >= '0' && text[n] <= '9') ++n;
    std::string digits(text.substr(0, n));
    text.remove_prefix(n);
    return digits;
  };
  // The character itself is optional, and spaces on both sides go with it. That is how "14.3" and
  // "14. 3." take the same path.
  auto skip = [&](char c) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty() && text.front() == c) text.remove_prefix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  };
  const std::string day = number(2);
  // The first point is required and must follow the day directly, so "2026-03-14" stops here: "20"
  // is followed by "2".
  if (day.empty() || !text.starts_with('.')) return std::nullopt;
  skip('.');
  const std::string month = number(2);
  skip('.');
  // Anything left over means this is no bare day and month. For "14. 3. 1990" the rest is "1990",
  // and dayOf passes the text on to parseDay.
  if (month.empty() || !text.empty()) return std::nullopt;
  const std::string flexible = "--" + std::string(month.size() == 1 ? "0" : "") + month + "-" +
                               std::string(day.size() == 1 ? "0" : "") + day;
  // The digits may still form no real day: "31. 4." becomes "--04-31" and is dropped here.
  return isFlexibleDate(flexible) ? std::optional<std::string>(flexible) : std::nullopt;
}

std::optional<std::string> dayOf(const FieldDef& field, std::string_view text, std::string_view today) {
  if (field.yearOptional) {
    // A yearly date typed without a year stays without one: a birthday is no day in 2027.
    if (text.starts_with("--")) return isFlexibleDate(text) ? std::optional<std::string>(text) : std::nullopt;
    // Has to come before parseDay, which would add a year: "3. 2." typed on 2026-03-04 would
    // become 2027-02-03.
    if (auto yearly = yearlessDay(text)) return yearly;
  }
  return parseDay(text, today);
}

Coerced dateValue(const FieldDef& field, const json::value& entered, std::string_view today) {
  // Only strings are read as dates; a JSON number such as 14.3 is refused even where the text
  // "14.3" would pass.
  const auto text = entered.is_string() ? typedText(entered) : std::nullopt;
  const auto day = text ? dayOf(field, *text, today) : std::nullopt;
  if (!day) return refused(field, entered, "a date");
  return json::value(*day);
}

Coerced timeValue(const FieldDef& field, const json::value& entered) {
  const auto text = entered.is_string() ? typedText(entered) : std::nullopt;
  const auto clock = text ? parseClock(*text) : std::nullopt;
  if (!clock) return refused(field, entered, "a time");
  return json::value(*clock);
}

Coerced boolValue(const FieldDef& field, const json::value& entered) {
  if (entered.is_bool()) return entered;
  const auto text = typedText(entered);
  // Lists and objects give an empty word, which matches none of the words below and ends in the
  // refusal.
  const std::string word = text ? normalizeText(*text) : std::string();
  for (std::string_view yes : {"true", "yes", "da", "on", "1"}) {
    if (word == yes) return json::value(true);
  }
  for (std::string_view no : {"false", "no", "ne", "off", "0"}) {
    if (word == no) return json::value(false);
  }
  return refused(field, entered, "yes or no");
}

// The entry's parts: a list's elements, or a text split at commas. Null when an element is no text.
std::optional<std::vector<std::string>> parts(const json::value& entered) {
  // An empty result means there was nothing but blanks, while no result means the entry can't be
  // read; callers store null for the first and refuse the second. Elements of a list are not split
  // again, so ["a,b"] stays one part.
  std::vector<std::string> out;
  auto add = [&](std::string_view raw) {
    if (std::string part = trimmedText(raw, kMaxText); !part.empty()) out.push_back(std::move(part));
  };
  if (entered.is_array()) {
    for (const auto& element : entered.get_array()) {
      if (!element.is_string()) return std::nullopt;
      add(element.get_string());
    }
    return out;
  }
  if (!entered.is_string()) return std::nullopt;
  std::string_view rest = entered.get_string();
  // The condition finds the next comma and the step drops everything through it. What follows the
  // last comma is added after the loop, as is a text without commas.
  for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1)) {
    add(rest.substr(0, comma));
  }
  add(rest);
  return out;
}

Coerced tagsValue(const FieldDef& field, const json::value& entered) {
  const auto list = parts(entered);
  if (!list) return refused(field, entered, "a list of tags");
  json::array out;
  std::vector<std::string> seen;
  // Repeats are found by the folded form, but the first spelling is stored: "family, Friends,
  // friends" gives ["family","Friends"].
  for (const std::string& tag : *list) {
    std::string folded = normalizeText(tag);
    if (std::find(seen.begin(), seen.end(), folded) != seen.end()) continue;
    seen.push_back(std::move(folded));
    out.emplace_back(tag);
  }
  return out.empty() ? none() : json::value(std::move(out));
}

Coerced selectValue(const FieldDef& field, const json::value& entered) {
  const auto text = typedText(entered);
  if (text) {
    // An exact match is tried over all options before the folded one, so options that fold alike
    // can each still be chosen. Both passes store the option's own spelling: "whatsapp" gives
    // "WhatsApp".
    for (std::string_view option : field.options) {
      if (option == *text) return json::value(option);
    }
    const std::string folded = normalizeText(*text);
    for (std::string_view option : field.options) {
      if (normalizeText(option) == folded) return json::value(option);
    }
  }
  std::string options;
  for (std::string_view option : field.options) options += (options.empty() ? "" : ", ") + std::string(option);
  return OpError::invalid(shown(entered) + " isn't one of: " + options, std::string(field.key));
}

// "people or organizations": the targets' plural labels in lower case.
std::string targetNames(const RelationDef& row) {
  std::string out;
  for (std::size_t i = 0; i < row.to.size(); ++i) {
    const TypeDef* def = typeDef(row.to[i]);
    std::string name(def ? def->plural : row.to[i]);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Two targets read "a or b", three read "a, b or c".
    out += (i == 0 ? "" : i + 1 == row.to.size() ? " or " : ", ") + name;
  }
  return out;
}

Coerced relationValue(const VaultState& state, const FieldDef& field, const json::value& entered) {
  const std::string key(field.key);
  const RelationDef* row = relationOf(field);
  if (row == nullptr) return OpError::invalid(std::string(field.label) + " links nowhere", key);
  // A list is accepted only where the relation holds many; a single relation takes a string and
  // refuses even a list of one.
  const auto ids = row->many || entered.is_string() ? parts(entered) : std::nullopt;
  // Counted before repeats are removed, so "org:acme, org:acme" is refused for a single relation.
  if (!ids || (!row->many && ids->size() > 1)) return refused(field, entered, "a record");
  json::array out;
  for (const std::string& id : *ids) {
    // An entry may be one of a record's other ids, so the type check and the stored value both use
    // the record found. The first id that fails ends the whole entry, and no part of the list is
    // stored.
    const RecordPtr target = resolveRecord(state, id);
    if (!target) return OpError{"not-found", shown(json::value(id)) + " not found", key, {}};
    if (std::find(row->to.begin(), row->to.end(), target->type()) == row->to.end()) {
      return OpError::invalid("Only " + targetNames(*row) + " can be linked here", key);
    }
    const json::value targetId(target->id());
    // Compared after the lookup: two different ids of one record are stored once, at the place of
    // the first.
    if (std::find(out.begin(), out.end(), targetId) == out.end()) out.push_back(targetId);
  }
  // An entry like " , " has no ids left; returning here also keeps `front` from being called on an
  // empty list.
  if (out.empty()) return none();
  return row->many ? json::value(std::move(out)) : out.front();
}

// Where a typed range splits into its two days, or npos.
std::pair<std::size_t, std::size_t> rangeMark(std::string_view text) {
  // The plain hyphen counts only with spaces around it, because the days themselves contain
  // hyphens, as in 2026-03-01. Marks are tried in this order, so an en dash wins over a ".." that
  // stands earlier in the text.
  for (std::string_view mark : {"\u2013", "\u2014", "..", " - "}) {
    if (const std::size_t at = text.find(mark); at != std::string_view::npos) return {at, mark.size()};
  }
  return {std::string_view::npos, 0};
}

Coerced rangeValue(const FieldDef& field, const json::value& entered, std::string_view today) {
  std::string from, to;
  if (const json::object* o = entered.if_object()) {
    const json::value* f = o->if_contains("from");
    const json::value* t = o->if_contains("to");
    // An end that is missing or not a string stays empty. Without a start the range is refused;
    // without an end it is the single day of the start.
    if (f && f->is_string()) from = trimmedText(f->get_string(), kMaxText);
    if (t && t->is_string()) to = trimmedText(t->get_string(), kMaxText);
    if (from.empty() && to.empty()) return none();
  } else if (entered.is_string()) {
    const std::string text = trimmedText(entered.get_string(), kMaxText);
    const auto [at, length] = rangeMark(text);
    // Without a mark both ends get the whole text, so one day becomes a range from and to itself.
    from = at == std::string::npos ? text : trimmedText(std::string_view(text).substr(0, at));
    to = at == std::string::npos ? text : trimmedText(std::string_view(text).substr(at + length));
  }
  const auto first = from.empty() ? std::nullopt : parseDay(from, today);
  // The end is read near the start, so "1. 12. – 5. 1." crosses the new year.
  const auto last = to.empty() ? first : parseDay(to, today, first ? std::optional<std::string_view>(*first) : std::nullopt);
  if (!first || !last) return refused(field, entered, "a date range");
  // Days are written YYYY-MM-DD, so comparing them as text compares them as dates. Equal days
  // pass.
  if (*last < *first) return OpError::invalid("The range ends before it starts", std::string(field.key));
  return json::value(json::object{{"from", *first}, {"to", *last}});
}

// A new kind needs its case here; without one it ends in the general refusal below.
Coerced byKind(const VaultState& state, const FieldDef& field, const json::value& entered, std::string_view today) {
  switch (field.kind) {
    case FieldKind::text:
    case FieldKind::url:
    case FieldKind::longtext: return plainText(field, entered);
    case FieldKind::email: return checkedText(field, entered, looksLikeEmail, "Type an address like ana@example.com");
    case FieldKind::phone: return checkedText(field, entered, looksLikePhone, "Type a phone number like +386 40 000 000");
    case FieldKind::number: return numberValue(field, entered);
    case FieldKind::money: return moneyValue(field, entered);
    case FieldKind::date: return dateValue(field, entered, today);
    case FieldKind::time: return timeValue(field, entered);
    case FieldKind::boolean: return boolValue(field, entered);
    case FieldKind::tags: return tagsValue(field, entered);
    case FieldKind::select: return selectValue(field, entered);
    case FieldKind::relation: return relationValue(state, field, entered);
    case FieldKind::daterange: return rangeValue(field, entered, today);
    case FieldKind::computed: break;  // refused before
  }
  return refused(field, entered, "a value");
}

}  // namespace

Coerced coerceField(const VaultState& state, const FieldDef& field, const json::value& entered,
                    std::string_view today) {
  // Comes before the blank test, so a field that can't be changed can't be emptied either.
  if (field.readOnly || field.kind == FieldKind::computed) {
    return OpError::invalid(std::string(field.label) + " can't be changed", std::string(field.key));
  }
  // Answering blanks here lets any changeable field be cleared; an empty e-mail address would
  // otherwise fail its check.
  if (isBlankEntry(entered)) return none();
  return byKind(state, field, entered, today);
}

}  // namespace vemo
