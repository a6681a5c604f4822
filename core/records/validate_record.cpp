/*
 * Finds the schema for a record's type, checks the fields against it, then applies the schema's
 * extra rule if it has one, and joins the collected issues into one message.
 */
#include "core/records/validate_record.hpp"

#include "core/records/record_schemas.hpp"

#include <boost/json.hpp>

namespace vemo {

std::optional<std::string> validateRecord(const boost::json::object& record) {
  const auto* type = record.if_contains("type");
  // A type that is not a string is looked up by its JSON text, so 5 becomes "5".
  std::string typeName = type == nullptr ? std::string()
                         : type->is_string() ? std::string(type->get_string())
                                             : boost::json::serialize(*type);
  const TypeSchema* schema = schemaFor(typeName);
  if (schema == nullptr) return "unknown type " + typeName;
  schema::Issues issues;
  std::vector<std::string> path;
  schema::checkFields(record, schema->fields, path, issues);
  if (schema->rule != nullptr && !issues.full()) schema->rule(record, path, issues);
  if (issues.items().empty()) return std::nullopt;
  return issues.joined();
}

}  // namespace vemo
