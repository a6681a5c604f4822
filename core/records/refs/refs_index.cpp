/*
 * Builds lookup maps from the records and reads them in two directions: `resolveRef` goes from a
 * key to an id, `recordKeys` from a record to its keys. Both fetch the maps through `refIndex`,
 * which builds them inside the state's memo. Titles and aliases are folded with `normalizeText`,
 * handles and tags with `lowerAscii`; building and `recordKeys` must fold alike, or keys stop
 * matching. `refText` stands apart and takes its text from the record and the state's bodies.
 */
#include "core/records/refs/refs_index.hpp"

#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/refs/page_titles.hpp"
#include "core/records/types/type_catalogue.hpp"
#include "core/text/normalize.hpp"

#include <algorithm>

namespace vemo {
namespace {

// Changes A to Z and leaves other bytes as they are, so multi-byte UTF-8 letters stay intact but
// keep their case.
std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Organisations share the `handle` map with people, and places share `tag` with projects, so equal
// names compete across the two types.
bool isPerson(std::string_view type) { return type == "person" || type == "org"; }
bool isTagged(std::string_view type) { return type == "place" || type == "project"; }

// `{number}/{year}` of an invoice with an integer number, else none.
std::optional<std::string> invoiceKey(const Record& r) {
  if (r.type() != "invoice") return std::nullopt;
  const auto* number = r.field("number");
  const auto* year = r.field("year");
  // A JSON number can be held as signed, unsigned or double. 12.0 gives 12, while 12.5 or a string
  // gives none.
  auto whole = [](const boost::json::value* v) -> std::optional<long long> {
    if (v == nullptr) return std::nullopt;
    if (v->is_int64()) return v->get_int64();
    if (v->is_uint64()) return static_cast<long long>(v->get_uint64());
    if (v->is_double() && v->get_double() == static_cast<double>(static_cast<long long>(v->get_double()))) {
      return static_cast<long long>(v->get_double());
    }
    return std::nullopt;
  };
  // The year is written as stored, so 12 and 2026 give "12/2026", the form `findRefs` expands
  // "12/26" to.
  auto n = whole(number), y = whole(year);
  if (!n || !y) return std::nullopt;
  return std::to_string(*n) + "/" + std::to_string(*y);
}

// Calls `fn` with a view into the record for each string alias, in stored order. Other entries are
// skipped, and a missing or non-array field means no calls.
template <class Fn>
void forEachAlias(const Record& r, Fn&& fn) {
  const auto* aliases = r.field("aliases");
  if (aliases == nullptr || !aliases->is_array()) return;
  for (const auto& a : aliases->get_array()) {
    if (a.is_string()) fn(std::string_view(a.get_string()));
  }
}

}  // namespace

std::optional<std::string_view> pageTitle(const Record& record) {
  if (isPageRecord(record)) return record.stringField("title");
  if (record.type() == "item" && hasFacet(record, "body")) return itemTitle(record.fields());
  return std::nullopt;
}

const RefIndex& refIndex(const VaultState& state) {
  return state.memo<RefIndex>("lookup", [&] {
    // The sort keys are read once: a field lookup per comparison would dominate the build.
    struct Placed {
      std::string_view created, id;
      const Record* record;
    };
    std::vector<Placed> order;
    order.reserve(state.recs().size());
    state.recs().forEach([&](std::string_view id, const RecordPtr& r) {
      order.push_back({r->stringField("created"), id, r.get()});
    });
    // The order decides who wins a shared key. `std::sort` isn't stable, so without the id as
    // tie-break records created at the same moment could win differently between builds.
    std::sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
      return a.created != b.created ? a.created < b.created : a.id < b.id;
    });
    RefIndex index;
    for (const Placed& placed : order) {
      const Record* r = placed.record;
      const std::string id(r->id());
      if (auto title = pageTitle(*r)) {
        // `emplace` leaves an existing entry alone, which with the oldest record first keeps the
        // first holder. Keys that fold to nothing are dropped, so blank titles don't claim an
        // entry.
        if (std::string key = normalizeText(*title); !key.empty()) index.title.emplace(key, id);
        forEachAlias(*r, [&](std::string_view alias) {
          if (std::string key = normalizeText(alias); !key.empty()) index.alias.emplace(key, id);
        });
      }
      const std::string_view type = r->type();
      if (isPerson(type)) {
        if (auto handle = r->stringField("handle"); !handle.empty()) index.handle.emplace(lowerAscii(handle), id);
      } else if (isTagged(type)) {
        if (auto tag = r->stringField("tag"); !tag.empty()) index.tag.emplace(lowerAscii(tag), id);
      } else if (auto key = invoiceKey(*r)) {
        // Assignment replaces the entry, unlike `emplace` above, so the newest invoice holds the
        // number.
        index.invoice[*key] = id;
      }
    }
    return index;
  });
}

// The key must arrive folded, as `findRefs` makes it: "person:Ana" finds nothing, because handles
// are stored in lower case.
std::optional<std::string> resolveRef(const VaultState& state, std::string_view key) {
  const RefIndex& index = refIndex(state);
  auto in = [](const RefIndex::Map& map, std::string_view k) -> std::optional<std::string> {
    auto it = map.find(std::string(k));
    if (it == map.end()) return std::nullopt;
    return it->second;
  };
  auto rest = [&](std::string_view prefix) { return key.substr(prefix.size()); };
  if (key.starts_with("page:")) {
    // A title beats an alias even when the record with the alias is older.
    if (auto id = in(index.title, rest("page:"))) return id;
    return in(index.alias, rest("page:"));
  }
  if (key.starts_with("person:")) return in(index.handle, rest("person:"));
  if (key.starts_with("tag:")) return in(index.tag, rest("tag:"));
  if (key.starts_with("invoice:")) return in(index.invoice, rest("invoice:"));
  return std::nullopt;
}

// Title, handle, tag and invoice keys come straight from the fields, without asking whether the
// index gave them to another record. Only aliases are checked against the maps.
std::vector<std::string> recordKeys(const Record& record, const VaultState& state) {
  std::vector<std::string> keys;
  if (auto title = pageTitle(record)) {
    keys.push_back("page:" + normalizeText(*title));
    const RefIndex& index = refIndex(state);
    forEachAlias(record, [&](std::string_view alias) {
      const std::string key = normalizeText(alias);
      if (key.empty() || index.title.contains(key)) return;
      auto it = index.alias.find(key);
      if (it == index.alias.end() || it->second != record.id()) return;
      std::string full = "page:" + key;
      // Two aliases can fold to one key, such as "Plan" and "plan", and it is listed once.
      if (std::find(keys.begin(), keys.end(), full) == keys.end()) keys.push_back(std::move(full));
    });
  }
  if (isPerson(record.type())) {
    if (auto handle = record.stringField("handle"); !handle.empty()) keys.push_back("person:" + lowerAscii(handle));
  } else if (isTagged(record.type())) {
    if (auto tag = record.stringField("tag"); !tag.empty()) keys.push_back("tag:" + lowerAscii(tag));
  } else if (auto key = invoiceKey(record)) {
    keys.push_back("invoice:" + *key);
  }
  return keys;
}

std::optional<std::string> refText(const Record& record, const VaultState& state) {
  // Read once per record: the link graph asks this of every record in the vault.
  const std::string_view type = record.type();
  if (isPageType(type)) {
    // A page without a body gives an empty text, not none, which is kept for types that hold no
    // references.
    const std::string* body = state.body(record.id());
    return body ? *body : std::string();
  }
  if (type == "invoice") return std::string(record.stringField("internalNote"));
  if (type != "item") return std::nullopt;
  const auto& fields = record.fields();
  // Null and an empty array count as absent; an empty object counts as present.
  auto present = [&](std::string_view key) {
    const auto* v = fields.if_contains(key);
    return v != nullptr && !v->is_null() && !(v->is_array() && v->get_array().empty());
  };
  std::string text;
  // Testing `text.empty()` instead would lose a line: an empty task title followed by body "x"
  // must give "\nx".
  bool first = true;
  auto line = [&](std::string_view s) {
    if (!first) text += '\n';
    first = false;
    text += s;
  };
  if (present("task")) line(record.stringField("title"));
  if (present("body")) {
    const std::string* body = state.body(record.id());
    line(body ? std::string_view(*body) : std::string_view());
  }
  if (const auto* time = fields.if_contains("time"); time && !time->is_null()) {
    line(time->is_object() ? stringMember(time->get_object(), "description") : std::string_view());
  }
  return text;
}

}  // namespace vemo
