/*
 * Turns reviewed calendar rows from a call into local events. importOp checks the vault
 * fingerprint, the row list, each row and the destination calendar, and only then starts to create
 * events, so a refusal in those checks comes before any write. readRow rebuilds a typed row from
 * JSON, which importOp validates again and compares with the current state.
 * registerMigrationImportOp makes the handler reachable under its operation name.
 */
#include "core/calendar/migration_import_op.hpp"

#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/event_ops.hpp"
#include "core/calendar/ics_review.hpp"
#include "core/calendar/json_read.hpp"
#include "core/records/state/lookups.hpp"

#include <unordered_set>

namespace vemo {
namespace {

namespace json = boost::json;
using calendar_json::stringMember;

constexpr std::string_view kBadRows = "Select 1–500 records with fresh identities";
constexpr std::string_view kBadRow = "Invalid reviewed record";

bool isString(const json::object& o, std::string_view key) {
  const json::value* v = o.if_contains(key);
  return v != nullptr && v->is_string();
}

// The row as the review made it, or none when it lacks a member or carries a problem.
std::optional<ReviewRow> readRow(const json::value& value) {
  const json::object* o = value.if_object();
  const json::object* fields = o ? calendar_json::objectMember(*o, "fields") : nullptr;
  if (fields == nullptr || !isString(*o, "id") || !isString(*o, "title") || !isString(*o, "body") ||
      !isString(*fields, "start") || !isString(*fields, "end") || !isString(*fields, "location")) {
    return std::nullopt;
  }
  const json::value* allDay = fields->if_contains("allDay");
  const json::value* problem = o->if_contains("problem");
  // A problem may be absent, null or an empty string; any other value, of whatever type, refuses
  // the row.
  if (allDay == nullptr || !allDay->is_bool() ||
      (problem != nullptr && !problem->is_null() && !(problem->is_string() && problem->get_string().empty()))) {
    return std::nullopt;
  }
  ReviewRow row;
  row.id = std::string(stringMember(*o, "id"));
  row.title = std::string(stringMember(*o, "title"));
  row.body = std::string(stringMember(*o, "body"));
  row.start = std::string(stringMember(*fields, "start"));
  row.end = std::string(stringMember(*fields, "end"));
  row.allDay = allDay->get_bool();
  row.location = std::string(stringMember(*fields, "location"));
  return row;
}

ExecResult importOp(ExecContext& ctx, const json::object& args) {
  // After a mismatch the identities and calendars seen at review time may be out of date, so the
  // rows are not even looked at.
  if (stringMember(args, "expected") != vaultFingerprint(ctx.state()) || !isString(args, "expected")) {
    return OpError::invalid("The vault changed. Read the file again before importing.");
  }
  const json::value* rowsValue = args.if_contains("rows");
  const json::array* rows = rowsValue != nullptr ? rowsValue->if_array() : nullptr;
  if (rows == nullptr || rows->empty() || rows->size() > 500) return OpError::invalid(std::string(kBadRows));
  // The views point into args, which outlives this set, so no identity is copied.
  std::unordered_set<std::string_view> ids;
  for (const auto& r : *rows) {
    const json::value* id = r.is_object() ? r.get_object().if_contains("id") : nullptr;
    // insert reports false for a repeat, such as item:a given twice. Rows without a string id are
    // skipped here and refused by readRow below.
    if (id != nullptr && id->is_string() && !ids.insert(id->get_string()).second) {
      return OpError::invalid(std::string(kBadRows));
    }
  }
  std::vector<ReviewRow> reviewed;
  for (const auto& r : *rows) {
    auto row = readRow(r);
    // An identity that already resolves in the vault is not fresh, so its row is refused. Rows are
    // collected first and created later, which lets a bad last row stop the good ones before it.
    if (!row || !isValidReviewEvent(*row) || resolveRecord(ctx.state(), row->id)) {
      return OpError::invalid(std::string(kBadRow));
    }
    reviewed.push_back(std::move(*row));
  }
  const std::string_view destination = stringMember(args, "calendar");
  // An empty destination is passed on as no choice, which leaves the calendar to localCalendarFor.
  auto calendar = localCalendarFor(ctx.state(), destination.empty() ? std::nullopt : std::optional(destination));
  if (!calendar) return calendar.error();

  for (const auto& row : reviewed) {
    // The row's body becomes the event's description, and the one calendar resolved above is used
    // for each row.
    const json::object fields{{"title", row.title},   {"description", row.body}, {"start", row.start},
                              {"end", row.end},       {"allDay", row.allDay},    {"location", row.location},
                              {"calendar", *calendar}};
    auto made = createEvent(ctx, row.id, fields, &*calendar);
    if (!made) return made.error();
  }
  return toastOutcome("Imported " + std::to_string(reviewed.size()) + " reviewed records");
}

}  // namespace

void registerMigrationImportOp(OpRegistry& registry) {
  addCalendarOp(registry, "migration.import", "Import reviewed local records", true, {"web"}, importOp);
}

}  // namespace vemo
