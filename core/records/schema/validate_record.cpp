/*
 * Picks the schema by the record's `type`, collects issues from the field checks and then from the
 * type's own rule, and joins them into one message.
 */
#include "core/records/schema/validate_record.hpp"

#include "core/records/schema/record_schemas.hpp"

#include <boost/json.hpp>

namespace vemo {

std::optional<std::string> validateRecord(const boost::json::object& record) {
  const auto* type = record.if_contains("type");
  const TypeSchema* schema = type != nullptr && type->is_string() ? schemaFor(type->get_string()) : nullptr;
  if (schema == nullptr) {
    std::string typeName = type == nullptr ? std::string()
                           : type->is_string() ? std::string(type->get_string())
                                               : boost::json::serialize(*type);
    return "unknown type " + typeName;
  }
  schema::Issues issues;
  schema::Path path;
  schema::checkFields(record, schema->fields, path, issues, &compiledSchemas());
  // The rule runs after the field checks and only while there is room for more issues, so its
  // issues come last.
  if (schema->rule != nullptr && !issues.full()) schema->rule(record, path, issues);
  if (issues.items().empty()) return std::nullopt;
  return issues.joined();
}

}  // namespace vemo
