#pragma once
// One editable field of a record type, as a generic property sheet shows it and the generic
// property edit sets it. Each TypeDef lists its fields (type_catalog.hpp); the kind decides how
// an entered value becomes a stored one (coerce_field.hpp):
//
//   fieldDef("person", "birthday")   // {key "birthday", label "Birthday", kind date, yearOptional}
//   fieldDef("project", "client")    // {kind relation, relation "project.client"} → targets {"org"}
//   fieldDef("person", "nope") == nullptr
//
// `email`, `phone` and `address` of people and organisations are the primary entries of their
// contact lists (`emails`, `phones`, `addresses`), named by `contactList`.
#include "core/records/schema/relations.hpp"

#include <span>
#include <string_view>

namespace vemo {

enum class FieldKind {
  text,
  email,
  phone,
  url,
  number,
  money,  // integer cents, entered as euros
  date,
  time,
  boolean,  // named `bool`
  tags,
  select,
  relation,
  daterange,
  longtext,
  computed,  // shown, never entered
};

// The kind's name: `text`, `email`, …, `bool`, …, `computed`.
std::string_view fieldKindName(FieldKind kind);

struct FieldDef {
  std::string_view key;
  std::string_view label;
  FieldKind kind = FieldKind::text;
  std::span<const std::string_view> options = {};  // select: the stored values, in order
  std::string_view placeholder = {};
  std::string_view unit = {};
  bool readOnly = false;
  std::string_view relation = {};     // relation: the key of its row in the relation table
  std::string_view contactList = {};  // the contact list whose primary entry this is
  bool yearOptional = false;          // date: a yearly date, so `--MM-DD` is accepted
};

// The type's catalogue field with this key, or null.
const FieldDef* fieldDef(std::string_view type, std::string_view key);

// A relation field's row in the relation table (its targets and whether it holds a list), or
// null for other kinds.
const RelationDef* relationOf(const FieldDef& field);

}  // namespace vemo
