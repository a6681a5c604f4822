/*
 * Pins the exact messages given for bad calendar data, at two levels. The first test calls
 * validateCatalog directly; the other two wrap records in a whole vault document and read it with
 * readVaultDocument, which also proves that the record check is registered without any explicit
 * call here. In the tables an empty message stands for data that must pass.
 */
#include "core/calendar/calendar_checks.hpp"

#include "core/calendar/calendar_ops_testing.hpp"
#include "core/records/document/vault_document.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar_ops::event;
using testing_calendar_ops::item;

constexpr const char* kPersonal =
    R"({"id":"Personal","name":"Personal","color":"teal","visible":true,"source":{"kind":"local"}})";

// Builds a version 1 catalogue around the given calendar list. Passing rest replaces the default
// identity and the templates together, so a caller that changes one must supply both.
std::string catalog(std::string_view calendars, std::string_view rest = R"("defaultId":"Personal","templates":[])") {
  return R"({"version":1,"calendars":[)" + std::string(calendars) + "]," + std::string(rest) + "}";
}

TEST(ValidateCatalog, GivesTheFirstMatchingMessage) {
  // The calendar cases each turn on one rule: "PERSONAL" differs from "Personal" only in case,
  // "pink" is not in the palette, and the account "short" has 5 characters where 16 are needed.
  // The imported Personal passes as an entry but may not be the default. The all-day template
  // lasts 60 minutes, which is not a multiple of 1440.
  struct Case {
    std::string catalog;
    const char* message;  // empty: valid
  } cases[] = {
      {catalog(kPersonal), ""},
      {catalog(""), "Invalid calendar catalog."},
      {R"({"version":2,"calendars":[)" + std::string(kPersonal) + R"(],"defaultId":"Personal"})", "Invalid calendar catalog."},
      {catalog(std::string(kPersonal) + R"(,{"id":"local-a","name":"PERSONAL","color":"blue","visible":true,"source":{"kind":"local"}})"),
       "Invalid calendar definition."},
      {catalog(std::string(kPersonal) + R"(,{"id":"local-a","name":"A","color":"pink","visible":true,"source":{"kind":"local"}})"),
       "Invalid calendar definition."},
      {catalog(std::string(kPersonal) + R"(,{"id":"google-short-1","name":"G","color":"blue","visible":true,)"
                                        R"("source":{"kind":"imported","provider":"google","accountId":"short","remoteId":"r"}})"),
       "Invalid Google calendar definition."},
      {catalog(R"({"id":"Personal","name":"Personal","color":"teal","visible":true,"source":{"kind":"imported"}})"),
       "Invalid default calendar."},
      {catalog(kPersonal, R"("defaultId":"Personal","templates":[{"id":"template-a","name":"A","title":"A","calendar":"Personal",)"
                          R"("allDay":true,"time":"09:00","duration":60,"location":"","description":"","offsets":[]}])"),
       "Invalid event template."},
  };
  for (const auto& c : cases) {
    auto message = validateCatalog(boost::json::parse(c.catalog));
    EXPECT_EQ(message.value_or(""), c.message) << c.catalog;
  }
}

TEST(DocumentCheck, RefusesBadCalendarBufferGoogleAndSeriesRecords) {
  // The quotes stay escaped because this text is placed inside a JSON string, the recurrence
  // member. The last case cuts off the final brace and adds a second index of 400, although the
  // rule counts only 2.
  const std::string series =
      R"({\"plumeSeries\":1,\"series\":\"item:s\",\"index\":0,\"rule\":{\"frequency\":\"daily\",\"interval\":1,\"count\":2}})";
  struct Case {
    std::string record;
    const char* message;  // empty: passes
  } cases[] = {
      {event("item:a", "A", "2026-02-03", "2026-02-04", R"("plumeBuffer":{"before":15,"after":240})"), ""},
      {event("item:a", "A", "2026-02-03", "2026-02-04", R"("plumeBuffer":{"before":15,"after":241})"),
       "Choose whole buffer minutes from 0 to 240."},
      {event("item:a", "A", "2026-02-03", "2026-02-04", R"("plumeBuffer":{"before":15})"),
       "Choose whole buffer minutes from 0 to 240."},
      {event("item:a", "A", "2026-02-03", "2026-02-04", R"("plumeGoogle":{"etag":"e"})"), "Invalid Google event metadata"},
      {item("item:g", "G", R"("time":{"start":"2026-02-03","end":"2026-02-04","allDay":true,"source":"google"},)"
                           R"("plumeGoogle":{"etag":"e","attendees":["a@x.si","A@x.si"]})"),
       "Use a unique valid email address for each Google attendee."},
      {item("item:g", "G", R"("time":{"start":"2026-02-03","end":"2026-02-04","allDay":true,"source":"google"},)"
                           R"("plumeGoogle":{"etag":"e","attendeesOmitted":"yes"})"),
       "Invalid Google guest visibility"},
      {item("item:s", "S", R"("time":{"start":"2026-02-03","end":"2026-02-04","allDay":true,"source":"atrium","recurrence":")" +
                               series + "\"}"),
       ""},
      {item("item:s", "S", R"("time":{"start":"2026-02-03","end":"2026-02-04","allDay":true,"source":"atrium","recurrence":")" +
                               series.substr(0, series.size() - 1) + R"(,\"index\":400}"})"),
       "Invalid event series"},
  };
  for (const auto& c : cases) {
    // Apart from the one record, the document is as empty as the reader accepts, so a message can
    // only come from that record.
    const std::string doc = R"({"version":2,"recs":[)" + c.record +
                            R"(],"bodies":[],"activity":[],"meta":{"schemaVersion":4},"prefs":{}})";
    auto read = readVaultDocument(doc);
    // The error is read only when the result failed; a passing record compares as empty text.
    EXPECT_EQ(read.ok() ? std::string() : read.error().message, c.message) << c.record;
  }
}

TEST(DocumentCheck, RefusesAnInvalidStoredCatalogue) {
  boost::json::array recs;
  for (auto& r : newVault()) {
    // Starts from a new vault's own records and spoils only the settings record, giving it a
    // catalogue with no calendars.
    if (r["id"] == "settings:main") r["plumeCalendar"] = boost::json::parse(catalog(""));
    recs.push_back(std::move(r));
  }
  boost::json::object doc{{"version", 2}, {"recs", recs}, {"bodies", boost::json::array()},
                          {"activity", boost::json::array()}, {"meta", {{"schemaVersion", 4}}}, {"prefs", boost::json::object()}};
  // The document goes through text, so the check runs on the same path as a stored vault.
  auto read = readVaultDocument(boost::json::serialize(doc));
  // Stops the test here on success, since there would be no error to read below.
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().message, "Invalid calendar catalog.");
}

}  // namespace
}  // namespace vemo
