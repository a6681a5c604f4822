/*
 * Exercises attendee handling at two levels against a small in-memory set of records. The first
 * test reads text into entries and compares their JSON, or the refusal message, with the expected
 * string. The second runs the whole operation, then its refusals for a stale base and an unknown
 * person, and last its undo; these steps build on each other, so their order matters.
 */
#include "core/calendar/attendee_ops.hpp"

#include "core/calendar/calendar_ops_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar_ops::CalendarVault;
using testing_calendar_ops::event;

// The id must start with "person:", since seven characters are cut off for the slug and handle.
// extra is pasted in before the closing brace, so it has to begin with a comma.
std::string person(std::string_view id, std::string_view title, std::string_view extra = "") {
  return R"({"id":")" + std::string(id) + R"(","type":"person","slug":")" + std::string(id.substr(7)) + R"(","title":")" +
         std::string(title) + R"(","aliases":[],"archived":null,"created":"2026-01-01T00:00:00","updated":"2026-01-01T00:00:00",)"
         R"("createdBy":"manual","updatedBy":"manual","folder":"folder:wiki-people","handle":")" + std::string(id.substr(7)) +
         R"(","tags":[])" + std::string(extra) + "}";
}

TEST(ParseAttendees, ReadsLinesAndDropsRepeatedAddresses) {
  CalendarVault v({person("person:ana", "Ana Novak", R"(,"emails":[{"value":"ana@example.com"}])")});
  const std::vector<std::string> current{"person:ana"};
  struct Case {
    const char* text;
    const char* entries;  // JSON, or the refusal
  } cases[] = {
      {"Bor Kos <BOR@Example.com>, bor@example.com", R"([{"name":"Bor Kos","email":"bor@example.com"}])"},
      {"  Cene \t Mlakar ;\n\ncene mlakar\r\nzala@example.com",
       R"([{"name":"Cene Mlakar"},{"name":"zala@example.com","email":"zala@example.com"}])"},
      {"ana novak <ANA@example.com>", R"([{"name":"ana novak","email":"ana@example.com","id":"person:ana"}])"},
      {"Bor <bor@example>", "Use a name, email address, or Name <ana@example.com> on each line."},
      {"", "[]"},
  };
  for (const auto& c : cases) {
    auto parsed = parseAttendees(c.text, v.state(), current);
    const std::string got = parsed.ok() ? boost::json::serialize(toJson(parsed.value())) : parsed.message();
    EXPECT_EQ(got, c.entries) << c.text;
  }
  // One unit over the length limit is refused before splitting, although the text holds a single
  // name.
  EXPECT_EQ(parseAttendees(std::string(30001, 'a'), v.state(), {}).message(), "Add up to 100 attendees.");
}

TEST(AttendeesSet, ResolvesPeopleByAddressOrNameAndCreatesTheRest) {
  CalendarVault v({person("person:ana", "Ana Novak", R"(,"emails":[{"value":"Ana@Example.com"}])"),
                   person("person:bor", "Bor Kos"),
                   event("item:lunch", "Lunch", "2026-02-03T12:00:00", "2026-02-03T13:00:00")});
  // Each entry takes another path: Ana is found by address despite its case, Bor by name and gains
  // the address, and the second Ana has a different address and becomes a new page. Cene is
  // created, and "cene" then finds that page, so five entries give four people.
  auto r = v.ok("event.attendees.set", R"({"id":"item:lunch","base":[],"entries":[
      {"name":"A. Novak","email":"ana@example.com"},{"name":"bor kos","email":"bor@example.com"},
      {"name":"Ana Novak","email":"other@example.com"},{"name":"Cene"},{"name":"cene"}]})");
  EXPECT_EQ(r.toast->text, "Saved attendees");
  EXPECT_EQ(v.field("item:lunch", "links"),
            R"({"people":["person:ana","person:bor","person:attendee-lunch-0","person:attendee-lunch-1"]})");
  EXPECT_EQ(v.field("person:bor", "emails"), R"([{"value":"bor@example.com"}])");
  // "Ana Novak" is already a title, so the new page carries the address and the first free number.
  EXPECT_EQ(v.field("person:attendee-lunch-0", "title"), "\"Ana Novak (other@example.com 1)\"");
  EXPECT_EQ(v.field("person:attendee-lunch-1", "title"), R"("Cene")");

  // The base was right for the first call, but the event now lists four people.
  EXPECT_EQ(v.run("event.attendees.set", R"({"id":"item:lunch","base":[],"entries":[]})").error().message,
            "Attendees changed while editing. Cancel and reopen to load the latest list.");
  EXPECT_EQ(v.run("event.attendees.set", R"({"id":"item:lunch","base":["person:ana","person:bor","person:attendee-lunch-0",
      "person:attendee-lunch-1"],"entries":[{"id":"person:gone","name":"Gone"}]})").error().message, "person not found");
  EXPECT_EQ(v.undo(r).changes.size(), 4u);  // the event, Bor's address and two new people
}

}  // namespace
}  // namespace vemo
