/*
 * Lists the record fields that link to other records and reads the linked ids out of a given
 * record. A caller picks rows with relationsFrom or relationDefs, then passes each with a record
 * to relationValues, which finds the field and lets appendValues collect its strings. Rows and
 * target lists are static, so the pointers and spans handed out stay valid.
 */
#include "core/records/schema/relations.hpp"

#include <array>

namespace vemo {
namespace {

constexpr std::array<std::string_view, 1> kOrg{"org"};
constexpr std::array<std::string_view, 1> kPerson{"person"};
constexpr std::array<std::string_view, 2> kPersonOrOrg{"person", "org"};
constexpr std::array<std::string_view, 1> kProject{"project"};
constexpr std::array<std::string_view, 1> kPlace{"place"};
constexpr std::array<std::string_view, 1> kStay{"stay"};
constexpr std::array<std::string_view, 9> kLinkable{"item", "topic", "person", "org",  "place",
                                                   "project", "invoice", "bill", "stay"};

// The size must match the rows: one set too high would compile and leave a blank relation at the
// end. A row's key is its own label, while field is the text relationValues interprets.
constexpr std::array<RelationDef, 19> kRelations{{
    {"person.org", "person", "org", false, kOrg, "people"},
    {"project.client", "project", "client", false, kOrg, "projects"},
    {"invoice.billTo", "invoice", "billTo", false, kPersonOrOrg, "invoices"},
    {"invoice.project", "invoice", "project", false, kProject, "invoices"},
    {"invoice.place", "invoice", "place", false, kPlace, "money"},
    {"invoice.stay", "invoice", "stay", false, kStay, "invoices"},
    {"bill.place", "bill", "place", false, kPlace, "bills"},
    {"bill.issuer", "bill", "issuer", false, kOrg, "linked"},
    {"bill.shares.person", "bill", "shares.person", true, kPerson, "money"},
    {"stay.place", "stay", "place", false, kPlace, "stays"},
    {"stay.guest", "stay", "guest", false, kPerson, "stays"},
    {"stay.guests", "stay", "guests", true, kPerson, "stays"},
    {"stay.billedTo", "stay", "billedTo", false, kPersonOrOrg, "linked"},
    {"item.people", "item", "links.people", true, kPerson, "todos"},
    {"item.project", "item", "links.project", false, kProject, "todos"},
    {"item.place", "item", "links.place", false, kPlace, "todos"},
    {"item.about", "item", "links.about", false, kLinkable, "todos"},
    {"org.related", "org", "related", false, kOrg, "linked"},
    {"topic.sources", "topic", "sources", true, kLinkable, "linked"},
}};

// The value's kind decides what is read, not the row's many flag. The views share the record's
// memory, so they dangle once it is destroyed or those strings change.
void appendValues(const boost::json::value* v, std::vector<std::string_view>& out) {
  if (v == nullptr) return;
  if (const auto* s = v->if_string()) {
    out.emplace_back(*s);
  } else if (const auto* list = v->if_array()) {
    for (const auto& e : *list) {
      if (const auto* item = e.if_string()) out.emplace_back(*item);
    }
  }
}

}  // namespace

std::span<const RelationDef> relationDefs() { return kRelations; }

std::vector<const RelationDef*> relationsFrom(std::string_view type) {
  std::vector<const RelationDef*> rows;
  for (const RelationDef& def : kRelations) {
    if (def.from == type) rows.push_back(&def);
  }
  return rows;
}

std::vector<std::string_view> relationValues(const boost::json::object& record, const RelationDef& def) {
  std::vector<std::string_view> out;
  // Handled before the general lookup, which would search for a key literally called
  // "shares.person". Shares p1, one without a person, then p2 give p1 and p2.
  if (def.field == "shares.person") {
    const auto* shares = record.if_contains("shares");
    if (shares == nullptr || !shares->is_array()) return out;
    for (const auto& share : shares->get_array()) {
      if (const auto* o = share.if_object()) appendValues(o->if_contains("person"), out);
    }
    return out;
  }
  constexpr std::string_view kLinks = "links.";
  // Cuts the six-character prefix, so "links.people" looks up people inside the links object. A
  // record without links yields an empty list.
  if (def.field.starts_with(kLinks)) {
    const auto* links = record.if_contains("links");
    if (links == nullptr || !links->is_object()) return out;
    appendValues(links->get_object().if_contains(def.field.substr(kLinks.size())), out);
    return out;
  }
  appendValues(record.if_contains(def.field), out);
  return out;
}

}  // namespace vemo
