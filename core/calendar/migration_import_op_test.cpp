/*
 * Runs migration.import against a test vault with rows made by readIcs, so review and import are
 * checked together. importArgs reads the fixed calendar text and takes the fingerprint at the
 * moment it is called; arguments built before a change to the vault are therefore stale. The tests
 * then check the created fields, the single undo and several refusals.
 */
#include "core/calendar/migration_import_op.hpp"

#include "core/calendar/calendar_ops_testing.hpp"
#include "core/calendar/ics_review.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar_ops::CalendarVault;

constexpr std::string_view kFile =
    "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:20260203\r\nDTEND;VALUE=DATE:20260204\r\n"
    "SUMMARY:Trip\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nDTSTART:20260205T093015\r\nDTEND:20260205T100000\r\n"
    "SUMMARY:Call\r\nLOCATION:Office\r\nDESCRIPTION:Agenda\\, first\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// The rows and fingerprint the review gives for the current vault, as the call sends them.
std::string importArgs(const CalendarVault& v, std::string_view rest = "") {
  std::vector<RecordPtr> records;
  v.state().recs().forEach([&](std::string_view, const RecordPtr& r) { records.push_back(r); });
  // Identities built from the index let the tests name the created records: item:row0 is the trip,
  // item:row1 the call.
  auto rows = readIcs(kFile, records, [](std::size_t i) { return "item:row" + std::to_string(i); });
  boost::json::array list;
  for (const auto& row : rows.value()) list.push_back(toJson(row));
  // rest is appended as raw JSON, so it must be empty or start with a comma.
  return R"({"expected":)" + boost::json::serialize(boost::json::string(vaultFingerprint(v.state()))) +
         R"(,"rows":)" + boost::json::serialize(list) + std::string(rest) + "}";
}

TEST(MigrationImport, CreatesTheReviewedRowsAndOneUndoRemovesThem) {
  CalendarVault v;
  auto r = v.ok("migration.import", importArgs(v));
  EXPECT_EQ(r.toast->text, "Imported 2 reviewed records");
  EXPECT_TRUE(r.undoable);
  EXPECT_EQ(v.timeField("item:row0", "end"), "2026-02-04");
  EXPECT_EQ(v.timeField("item:row0", "allDay"), "true");
  EXPECT_EQ(v.timeField("item:row0", "description"), "Imported iCalendar metadata (text only):\nUID: 1");
  // The file says 09:30:15; the stored start has its seconds set to zero.
  EXPECT_EQ(v.timeField("item:row1", "start"), "2026-02-05T09:30:00");
  EXPECT_EQ(v.timeField("item:row1", "location"), "Office");
  EXPECT_EQ(v.timeField("item:row1", "description"), "Agenda, first");
  EXPECT_EQ(v.timeField("item:row1", "source"), "atrium");
  v.undo(r);
  EXPECT_FALSE(v.get("item:row0"));
  EXPECT_FALSE(v.get("item:row1"));
}

TEST(MigrationImport, RefusesAChangedVaultAndBadRowsWhole) {
  CalendarVault v;
  // Taken before the calendar below is created, so its fingerprint no longer matches.
  const std::string stale = importArgs(v);
  v.ok("calendar.local.create", R"({"id":"local-x","name":"X","color":"blue"})");
  EXPECT_EQ(v.run("migration.import", stale).error().message, "The vault changed. Read the file again before importing.");

  std::string args = importArgs(v);
  const auto at = args.find("\"title\":\"Call\"");
  std::string blank = args;
  // 14 is the length of "title":"Call" with its quotes. A title of spaces only must fail
  // validation.
  blank.replace(at, 14, "\"title\":\"  \"");
  EXPECT_EQ(v.run("migration.import", blank).error().message, "Invalid reviewed record");
  EXPECT_FALSE(v.get("item:row0"));  // the good row was not kept either
  EXPECT_EQ(v.run("migration.import", importArgs(v, R"(,"calendar":"local-none")")).error().message,
            "Choose a local calendar.");
  std::string twice = args;
  // Both rows now carry item:row0. The fingerprint in args still matches because the refusals
  // above changed nothing, so the call gets as far as the duplicate check.
  twice.replace(twice.find("item:row1"), 9, "item:row0");
  EXPECT_EQ(v.run("migration.import", twice).error().message, "Select 1–500 records with fresh identities");
  // The same identities are still free after the refusals, so this import succeeds.
  v.ok("migration.import", importArgs(v, R"(,"calendar":"local-x")"));
  EXPECT_EQ(v.timeField("item:row0", "calendar"), "local-x");
}

}  // namespace
}  // namespace vemo
