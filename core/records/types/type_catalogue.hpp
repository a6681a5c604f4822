#pragma once
// The type catalogue: what the interface and the operations know about each record type.
//
// One TypeDef per type, fixed at build time: its kind (`page`, `record` or `system`), label and
// plural, icon, and for pages the folder tree and home-folder role. View types (`todo`,
// `event`, `note`) have entries of their own next to the stored type `item`:
//
//   typeDef("person")->label == "Person";  typeDef("person")->homeRole == "people"
//   isPageType("note") == true;  isPageType("item") == false
//
// Each entry also lists the type's editable fields (field_def.hpp) and the keys its compact rows
// show, which are keys of those fields:
//
//   typeDef("person")->rowKeys   // org, email, phone, tags
#include "core/records/types/field_def.hpp"

#include <optional>
#include <span>
#include <string_view>

namespace vemo {

struct TypeDef {
  std::string_view type;
  std::string_view kind;  // page, record, system
  std::string_view label;
  std::string_view plural;
  std::string_view icon;
  std::string_view tree;      // pages: notes or wiki; empty otherwise
  std::string_view homeRole;  // pages: the role of the home folder; empty otherwise
  std::span<const FieldDef> fields;
  std::span<const std::string_view> rowKeys;
};

const TypeDef* typeDef(std::string_view type);
std::span<const TypeDef> typeDefs();

// `note`, `topic`, `person`, `org`, `place`, `project`.
bool isPageType(std::string_view type);

// The record colours, in their fixed order.
std::span<const std::string_view> recordColours();

struct RelationKind {
  std::string_view key;
  std::string_view label;
  std::string_view inverse;  // the kind seen from the other side; the kind itself when symmetric
};
std::span<const RelationKind> relationKinds();

}  // namespace vemo
