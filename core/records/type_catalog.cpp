/*
 * Holds the fixed tables of record types, colours and relation kinds and hands them out to the
 * rest of the program. The tables are constants that live as long as the program, so the returned
 * pointers and spans stay valid and callers own nothing. Callers see the rows in the order written
 * here.
 */
#include "core/records/type_catalog.hpp"

namespace vemo {
namespace {

// Rows are filled by position, so they depend on the field order of TypeDef. The last two columns
// are filled for the `page` types and empty for the others.
constexpr TypeDef kTypes[] = {
    {"note", "page", "Note", "Notes", "note", "notes", "inbox"},
    {"topic", "page", "Wiki page", "Wiki pages", "file", "wiki", "topics"},
    {"person", "page", "Person", "People", "user", "wiki", "people"},
    {"org", "page", "Organization", "Organizations", "building", "wiki", "orgs"},
    {"place", "page", "Place", "Places", "house", "wiki", "wiki-places"},
    {"project", "page", "Project", "Projects", "box", "wiki", "wiki-projects"},
    {"todo", "record", "Todo", "Todos", "check", "", ""},
    {"event", "record", "Event", "Events", "calendar", "", ""},
    {"item", "record", "Item", "Items", "check", "", ""},
    {"folder", "system", "Folder", "Folders", "folder", "", ""},
    {"proposal", "system", "Proposed change", "Proposed changes", "upload", "", ""},
    {"mark", "system", "Mark", "Marks", "flag", "", ""},
    {"settings", "system", "Settings", "Settings", "settings", "", ""},
    {"invoice", "record", "Invoice", "Invoices", "receipt", "", ""},
    {"bill", "record", "Bill", "Bills", "file", "", ""},
    {"stay", "record", "Stay", "Stays", "bed", "", ""},
    {"security", "record", "Security", "Securities", "chart", "", ""},
    {"txn", "record", "Transaction", "Transactions", "coins", "", ""},
    {"series", "system", "Price series", "Price series", "chart", "", ""},
    {"timeentry", "record", "Time entry", "Time entries", "timer", "", ""},
    {"transcript", "record", "Transcript", "Transcripts", "mic", "", ""},
};

constexpr std::string_view kColours[] = {"blue", "plum", "crimson", "brown", "teal",
                                         "orange", "amber", "green", "gray"};

// The third column is the kind seen from the other side: `manager` gives `report`, and `report`
// gives `manager`. Mutual kinds such as `friend` name themselves. A kind named there needs a row
// of its own, or the way back can't be looked up.
constexpr RelationKind kRelationKinds[] = {
    {"partner", "Partner", "partner"},       {"parent", "Parent", "child"},
    {"child", "Child", "parent"},            {"sibling", "Sibling", "sibling"},
    {"relative", "Relative", "relative"},    {"friend", "Friend", "friend"},
    {"colleague", "Colleague", "colleague"}, {"manager", "Manager", "report"},
    {"report", "Report", "manager"},         {"introducedBy", "Introduced by", "introduced"},
    {"introduced", "Introduced", "introducedBy"}, {"other", "Other", "other"},
};

}  // namespace

// Matches the exact name, case included, and gives null for an unknown type, so callers check
// before reading.
const TypeDef* typeDef(std::string_view type) {
  for (const TypeDef& t : kTypes) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

std::span<const TypeDef> typeDefs() { return kTypes; }

// Repeats the six rows marked `page` in kTypes; a new page type has to be added in both places.
bool isPageType(std::string_view type) {
  return type == "note" || type == "topic" || type == "person" || type == "org" || type == "place" ||
         type == "project";
}

std::span<const std::string_view> recordColours() { return kColours; }

std::span<const RelationKind> relationKinds() { return kRelationKinds; }

}  // namespace vemo
