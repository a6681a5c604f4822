#include "core/records/types/field_def.hpp"

#include "core/records/schema/record_schemas.hpp"
#include "core/records/types/type_catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace vemo {
namespace {

// View types keep their fields on the stored item.
std::string_view storedType(std::string_view type) {
  return type == "note" || type == "todo" || type == "event" ? "item" : type;
}

const schema::Field* schemaField(std::string_view type, std::string_view key) {
  const TypeSchema* schema = schemaFor(type);
  if (schema == nullptr) return nullptr;
  for (const schema::Field& f : schema->fields) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

TEST(FieldDef, LooksUpByTypeAndKey) {
  const FieldDef* birthday = fieldDef("person", "birthday");
  ASSERT_NE(birthday, nullptr);
  EXPECT_EQ(birthday->label, "Birthday");
  EXPECT_EQ(fieldKindName(birthday->kind), "date");
  EXPECT_TRUE(birthday->yearOptional);
  EXPECT_EQ(fieldDef("person", "nope"), nullptr);
  EXPECT_EQ(fieldDef("nope", "title"), nullptr);
  EXPECT_EQ(fieldKindName(fieldDef("place", "sharedMeters")->kind), "bool");

  const RelationDef* client = relationOf(*fieldDef("project", "client"));
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(std::vector<std::string_view>(client->to.begin(), client->to.end()), std::vector<std::string_view>{"org"});
  EXPECT_EQ(relationOf(*fieldDef("project", "repo")), nullptr);
}

// The catalogue is hand-written next to the schemas and the relation table; a typo in a key, an
// option or a relation would leave a field that can never be stored.
TEST(FieldDef, EveryFieldFitsItsTypesSchemaAndRelations) {
  for (const TypeDef& type : typeDefs()) {
    std::set<std::string_view> keys;
    for (const FieldDef& field : type.fields) {
      SCOPED_TRACE(std::string(type.type) + "." + std::string(field.key));
      EXPECT_TRUE(keys.insert(field.key).second) << "repeated key";
      EXPECT_FALSE(field.label.empty());
      EXPECT_EQ(field.kind == FieldKind::select, !field.options.empty());
      EXPECT_EQ(field.kind == FieldKind::relation, !field.relation.empty());
      if (field.kind == FieldKind::relation) {
        const RelationDef* row = relationOf(field);
        ASSERT_NE(row, nullptr) << "no relation " << field.relation;
        EXPECT_EQ(row->from, storedType(type.type));
        continue;  // the relation table, not the schema, names these fields
      }
      // Items are edited through their facets; a security's schema keeps only the common fields.
      if (field.kind == FieldKind::computed || storedType(type.type) == "item" || type.type == "security") continue;
      const schema::Field* stored = schemaField(type.type, field.contactList.empty() ? field.key : field.contactList);
      ASSERT_NE(stored, nullptr) << "not in the schema";
      if (field.kind == FieldKind::select) {
        const auto& options = stored->shape->options;
        EXPECT_TRUE(std::equal(field.options.begin(), field.options.end(), options.begin(), options.end()));
      }
    }
    for (std::string_view row : type.rowKeys) {
      EXPECT_TRUE(keys.contains(row)) << type.type << " row key " << row;
    }
  }
}

}  // namespace
}  // namespace vemo
