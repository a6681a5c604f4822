#pragma once
// The relation table: which record fields point at other records.
//
// One fixed row per link field. It drives the inbound-link index, the delete impact count and
// the backlinks, so all three agree on what counts as a link:
//
//   { key "item.people", from "item", field "links.people", many, to {"person"}, section "todos" }
//
// `field` is a top-level key, a `links.` path into an item's links, or `shares.person` (the
// `person` of each entry of a bill's `shares`). `relationValues` reads a row's targets from a
// record: a list is taken whole (its strings), a string as one value, anything else as none.
#include <boost/json/object.hpp>

#include <span>
#include <string_view>
#include <vector>

namespace vemo {

struct RelationDef {
  std::string_view key;
  std::string_view from;
  std::string_view field;
  bool many;
  std::span<const std::string_view> to;
  std::string_view section;
};

// Every row, in table order (the order inbound links are listed in).
std::span<const RelationDef> relationDefs();

// The rows whose `from` is this stored type, in table order.
std::vector<const RelationDef*> relationsFrom(std::string_view type);

// The target ids the record holds for this row, in the record's order. Views into `record`.
std::vector<std::string_view> relationValues(const boost::json::object& record, const RelationDef& def);

}  // namespace vemo
