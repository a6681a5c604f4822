/*
 * Finds catalogue fields by scanning the type's table for a key, and follows a relation field on
 * to its row in the relation table. The pointers lead into those tables, so callers own nothing
 * and must test for null.
 */
#include "core/records/types/field_def.hpp"

#include "core/records/types/type_catalogue.hpp"

namespace vemo {

std::string_view fieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::text: return "text";
    case FieldKind::email: return "email";
    case FieldKind::phone: return "phone";
    case FieldKind::url: return "url";
    case FieldKind::number: return "number";
    case FieldKind::money: return "money";
    case FieldKind::date: return "date";
    case FieldKind::time: return "time";
    case FieldKind::boolean: return "bool";
    case FieldKind::tags: return "tags";
    case FieldKind::select: return "select";
    case FieldKind::relation: return "relation";
    case FieldKind::daterange: return "daterange";
    case FieldKind::longtext: return "longtext";
    case FieldKind::computed: return "computed";
  }
  // Reached only by a value outside the enumerators; as the switch has no default, compilers can
  // warn when a new kind lacks a case.
  return "text";
}

const FieldDef* fieldDef(std::string_view type, std::string_view key) {
  const TypeDef* def = typeDef(type);
  if (def == nullptr) return nullptr;
  for (const FieldDef& field : def->fields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

const RelationDef* relationOf(const FieldDef& field) {
  if (field.kind != FieldKind::relation) return nullptr;
  for (const RelationDef& row : relationDefs()) {
    if (row.key == field.relation) return &row;
  }
  // Also the result when `relation` matches no row.
  return nullptr;
}

}  // namespace vemo
