/*
 * Decides whether a page may take a name and proposes a free one when it may not. Titles are
 * cleaned, normalized and compared with the titles of the other records, while handles and tags
 * are compared in lower case and numbered until one is free. newPageFields builds on uniqueKey to
 * give a new page its own fields. Nothing here stores a record: the functions read through
 * RecordLookup, so a new page has to be added by the caller before the next check can see its
 * name.
 */
#include "core/records/refs/page_titles.hpp"

#include "core/records/schema/item_invariants.hpp"
#include "core/records/types/type_catalogue.hpp"
#include "core/text/normalize.hpp"
#include "core/text/utf8.hpp"
#include "core/text/letters.hpp"

#include <boost/json.hpp>

#include <array>
#include <unordered_set>

namespace vemo {
namespace {

// A missing key and a value of another type both read as empty. The view points into the record,
// so it must not outlive it.
std::string_view stringOf(const boost::json::object& o, std::string_view key) {
  const auto* v = o.if_contains(key);
  return v != nullptr && v->is_string() ? std::string_view(v->get_string()) : std::string_view();
}

// Collapses every run of white space to one blank and trims.
std::string collapseSpace(std::string_view text) {
  std::string out;
  bool pendingSpace = false;
  for (text::Utf8Reader r(text); !r.done();) {
    char32_t c = r.next();
    if (text::isWhiteSpace(c)) {
      // White space is only remembered, and the blank is written when another symbol follows.
      // Leading space is dropped because nothing has been written yet, trailing space because
      // nothing follows.
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out.push_back(' ');
    pendingSpace = false;
    text::appendUtf8(out, c);
  }
  return out;
}

std::string lowerText(std::string_view text) {
  std::string out;
  for (text::Utf8Reader r(text); !r.done();) text::appendUtf8(out, text::foldCase(r.next()));
  return out;
}

// Without a blank, find gives npos and substr returns the whole title. "Ana Novak" gives "Ana".
std::string firstWord(std::string_view title) {
  std::string collapsed = collapseSpace(title);
  return collapsed.substr(0, collapsed.find(' '));
}

// The title a record competes with, or none (empty) for records without one.
std::string_view comparableTitle(const boost::json::object& r) {
  std::string_view type = stringOf(r, "type");
  if (isPageType(type)) return stringOf(r, "title");
  // An item competes only as a note. A plain event or task may share its title with a page.
  if (type == "item" && itemHasFacet(r, "body")) return itemTitle(r);
  return {};
}

// Falls back to the raw type name when the catalogue has no definition.
std::string labelLower(std::string_view type) {
  const TypeDef* def = typeDef(type);
  return lowerText(def != nullptr ? def->label : type);
}

// Counts colours over active projects that are not archived. On a tie the earlier colour in the
// list wins, because the comparison is strict: with one blue project the next one gets plum.
std::string leastUsedProjectColour(const RecordLookup& records) {
  constexpr std::array<std::string_view, 6> kProjectColours{"blue", "plum", "crimson", "brown", "teal", "orange"};
  std::array<int, 6> uses{};
  records.forEachRecord([&](const boost::json::object& r) {
    if (stringOf(r, "type") != "project" || stringOf(r, "status") != "Active") return;
    const auto* archived = r.if_contains("archived");
    if (archived != nullptr && !archived->is_null()) return;
    for (std::size_t i = 0; i < kProjectColours.size(); ++i) {
      if (stringOf(r, "color") == kProjectColours[i]) ++uses[i];
    }
  });
  std::size_t best = 0;
  for (std::size_t i = 1; i < uses.size(); ++i) {
    if (uses[i] < uses[best]) best = i;
  }
  return std::string(kProjectColours[best]);
}

// Drops legal forms wherever they stand, but only as whole words and in any case: "Novak D.O.O."
// gives "Novak", while "Incline" stays. A title made of nothing else gives an empty string.
std::string withoutLegalForms(std::string_view title) {
  constexpr std::array<std::string_view, 6> kForms{"d.o.o.", "s.p.", "d.d.", "llc", "ltd", "inc"};
  std::string collapsed = collapseSpace(title);
  std::string out;
  std::size_t start = 0;
  while (start <= collapsed.size()) {
    std::size_t end = collapsed.find(' ', start);
    if (end == std::string::npos) end = collapsed.size();
    std::string_view word = std::string_view(collapsed).substr(start, end - start);
    bool isForm = false;
    for (std::string_view form : kForms) isForm = isForm || lowerText(word) == form;
    if (!isForm && !word.empty()) {
      if (!out.empty()) out.push_back(' ');
      out += word;
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

void RecordListLookup::forEachRecord(const std::function<void(const boost::json::object&)>& fn) const {
  for (const auto& r : records_) fn(r);
}

// A linear search. The pointer leads into the caller's vector and is lost when that vector
// reallocates.
const boost::json::object* RecordListLookup::findById(std::string_view id) const {
  for (const auto& r : records_) {
    if (stringOf(r, "id") == id) return &r;
  }
  return nullptr;
}

std::string_view itemTitle(const boost::json::object& item) {
  if (const auto* body = item.if_contains("body"); body != nullptr && body->is_object()) {
    std::string_view t = stringOf(body->get_object(), "title");
    // An empty body title counts as missing, so the item's own title is used.
    if (!t.empty()) return t;
  }
  return stringOf(item, "title");
}

// Cleans the title first, so emptiness and length are judged on what would be stored, then walks
// the records once to find a clash and gather the taken titles.
OrError<std::string> checkTitle(const RecordLookup& records, std::string_view type, std::string_view text,
                                std::string_view folderId, std::string_view selfId) {
  std::string title = collapseSpace(text);
  if (title.empty()) return OpError::invalid("Name can't be empty", "title");
  if (text::codePointCount(title) > 200) return OpError::invalid("Name is too long", "title");
  // Types that are neither pages nor items are not held to uniqueness and skip the scan.
  if (!isPageType(type) && type != "item") return title;

  std::string wanted = normalizeText(title);
  const boost::json::object* clash = nullptr;
  std::unordered_set<std::string> taken;
  records.forEachRecord([&](const boost::json::object& r) {
    // An empty selfId means a new page, so no record is skipped.
    if (!selfId.empty() && stringOf(r, "id") == selfId) return;
    std::string_view comparable = comparableTitle(r);
    if (comparable.empty()) return;
    std::string key = normalizeText(comparable);
    // The first clash in record order is the one named in the message. The walk goes on after it
    // because the hint needs the full set of taken titles.
    if (clash == nullptr && key == wanted) clash = &r;
    taken.insert(std::move(key));
  });
  if (clash == nullptr) return title;

  // A clashing note is called "note" and shown by its body title. Other records go by their type
  // label.
  bool clashHasBody = stringOf(*clash, "type") == "item" && itemHasFacet(*clash, "body");
  std::string what = clashHasBody ? std::string("note") : labelLower(stringOf(*clash, "type"));
  std::string existing(clashHasBody ? itemTitle(*clash) : stringOf(*clash, "title"));

  // Stays "new" when no folder is given, the folder is not found or it has no title.
  std::string folderTitle = "new";
  if (const auto* folder = folderId.empty() ? nullptr : records.findById(folderId)) {
    if (!stringOf(*folder, "title").empty()) folderTitle = stringOf(*folder, "title");
  }
  std::string hint = title + " · " + folderTitle;
  // The folder form is tried first, then numbers on the bare title: if "Ideas · Ideas" is taken,
  // the next try is "Ideas 2", not "Ideas · Ideas 2".
  for (int n = 2; taken.contains(normalizeText(hint)); ++n) hint = title + " " + std::to_string(n);
  return OpError{"duplicate-title", "A " + what + " called " + existing + " exists", "title", hint};
}

// People and organisations share one set of handles, places and projects one set of tags, so a tag
// never blocks a handle. Comparison ignores case, but the returned key keeps the case of the base.
std::string uniqueKey(const RecordLookup& records, std::string_view field, std::string_view base,
                      std::string_view ownerId) {
  bool handle = field == "handle";
  std::unordered_set<std::string> taken;
  records.forEachRecord([&](const boost::json::object& r) {
    std::string_view type = stringOf(r, "type");
    bool counts = handle ? (type == "person" || type == "org") : (type == "project" || type == "place");
    if (!counts || (!ownerId.empty() && stringOf(r, "id") == ownerId)) return;
    std::string_view key = stringOf(r, handle ? "handle" : "tag");
    if (!key.empty()) taken.insert(lowerText(key));
  });
  // The base may be empty, for instance when a title leaves nothing to build a key from.
  std::string candidate = base.empty() ? std::string("x") : std::string(base);
  if (!taken.contains(lowerText(candidate))) return candidate;
  for (int n = 2;; ++n) {
    // Numbers are added to the original base, so the tries run ana, ana-2, ana-3. The loop ends
    // because the taken set is finite.
    std::string next = candidate + "-" + std::to_string(n);
    if (!taken.contains(lowerText(next))) return next;
  }
}

boost::json::object newPageFields(const RecordLookup& records, std::string_view type, std::string_view title) {
  boost::json::object fields;
  if (type == "person") {
    // No owner is passed, since the new page is not among the records yet.
    fields["handle"] = uniqueKey(records, "handle", slugify(firstWord(title)), {});
    fields["tags"] = boost::json::array();
  } else if (type == "org") {
    // An organisation uses its whole name without legal forms, where a person uses only the first
    // word.
    fields["handle"] = uniqueKey(records, "handle", slugify(withoutLegalForms(title)), {});
  } else if (type == "place") {
    fields["tag"] = uniqueKey(records, "tag", slugify(firstWord(title)), {});
    fields["kind"] = "Other";
    fields["address"] = "";
    fields["color"] = "gray";
    fields["sharedMeters"] = false;
    fields["units"] = boost::json::array();
    fields["readings"] = boost::json::array();
    fields["utilitiesToTenant"] = false;
    fields["monthlyBills"] = boost::json::array();
  } else if (type == "project") {
    fields["tag"] = uniqueKey(records, "tag", slugify(firstWord(title)), {});
    fields["status"] = "Active";
    fields["color"] = leastUsedProjectColour(records);
  } else if (type == "topic") {
    fields["sources"] = boost::json::array();
  }
  return fields;
}

}  // namespace vemo
