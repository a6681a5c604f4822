#pragma once
// The schema of every stored record type, as tables read by the schema interpreter.
//
// A type's fields are the fields common to every record (`id`, `type`, `slug`, `title`,
// `aliases`, `archived`, `created`, `updated`, `createdBy`, `updatedBy`, `demo`, `ids`,
// `reminders`, `seeded`), then, for pages, `folder`, then the type's own fields:
//
//   schemaFor("person")->fields   // id, type, …, seeded, folder, handle, org, role, …
//   schemaFor("invoice")          // accepted and kept, though nothing here creates one
//   schemaFor("todo")             // the old stand-alone todo record, still accepted
//   schemaFor("nope") == nullptr
#include "core/records/schema/schema.hpp"

#include <boost/json/object.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

using RecordRule = void (*)(const boost::json::object& record, schema::Path& path,
                           schema::Issues& issues);

struct TypeSchema {
  std::string_view type;
  std::span<const schema::Field> fields;
  RecordRule rule = nullptr;  // over the whole record, after the fields
};

const TypeSchema* schemaFor(std::string_view type);

// Every type with a schema, in a fixed order.
std::span<const TypeSchema> typeSchemas();

// The key indexes of every table above, built on first use.
const schema::Compiled& compiledSchemas();

// The custom rules, named so callers and tests can reach them directly.
//
// A flexible date is a Day or --MM-DD that names a real day (taking the year 2000 when there is
// none, so --02-29 is valid).
bool isFlexibleDate(std::string_view text);
// `status` is `done` exactly when `done` is not null; the issue sits on `{path}.status`.
void checkDoneRule(const boost::json::object& object, schema::Path& path, schema::Issues& issues);
// At most one entry of a contact list carries `pref`.
void checkOnePrimary(const boost::json::value& list, schema::Path& path, schema::Issues& issues);
// The done rule as the task object's shape names it, so a checker can recognise it.
schema::Rule taskDoneRule();

}  // namespace vemo
