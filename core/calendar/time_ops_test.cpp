/*
 * Checks time.set and time.clear on vaults filled with records written out in the tests. Most of
 * the clearing rules are rows of one table, which differ in what the item holds besides its time.
 * Stored fields are compared as exact JSON text, so the order of keys matters, and an absent field
 * reads as an empty string.
 */
#include "core/calendar/time_ops.hpp"

#include "core/calendar/calendar_ops_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar_ops::CalendarVault;
using testing_calendar_ops::event;
using testing_calendar_ops::item;

// Counts from the time and is not handled yet, the kind that clearing removes.
constexpr const char* kOffset = R"({"key":"r1","offset":-15,"from":"time"})";

// The first row has nothing but a time and a reminder that goes with it, so it is refused. In the
// last row r0 has a fixed moment and r2 is handled; both stay, r1 goes, and the two that remain
// are enough to keep the item.
TEST(TimeClear, KeepsWhatElseTheItemHoldsAndRefusesABareEvent) {
  struct Case {
    const char* name;
    std::string record;
    // Set for the rows whose record has a "body" field, so that the vault also gets the note's
    // text.
    bool withBody;
    const char* toast;        // empty: refused
    const char* reminders;    // after clearing
  } cases[] = {
      {"only offset reminders", event("item:a", "A", "2026-02-03T10:00:00", "2026-02-03T11:00:00",
                                      std::string(R"("reminders":[)") + kOffset + "]"),
       false, "", ""},
      {"note and an offset reminder", event("item:a", "A", "2026-02-03T10:00:00", "2026-02-03T11:00:00",
                                            std::string(R"("body":{"folder":"folder:notes-daily"},"reminders":[)") + kOffset + "]"),
       true, "Removed the time and its reminder \u00b7 still in Notes", ""},
      {"note alone", event("item:a", "A", "2026-02-03T10:00:00", "2026-02-03T11:00:00", R"("body":{"folder":"folder:notes-daily"})"),
       true, "Removed the time \u00b7 still in Notes", ""},
      {"todo", event("item:a", "A", "2026-02-03T10:00:00", "2026-02-03T11:00:00", R"("task":{"status":"todo","done":null})"),
       false, "Removed the time \u00b7 still a todo on Tue 3. 2.", ""},
      {"absolute and handled offset reminders stay",
       event("item:a", "A", "2026-02-03T10:00:00", "2026-02-03T11:00:00",
             std::string(R"("reminders":[{"key":"r0","at":"2026-02-01T08:00:00"},)") + kOffset +
                 R"(,{"key":"r2","offset":-5,"from":"time","handled":"2026-02-03T09:55:00"}])"),
       false, "Removed the time and its reminder \u00b7 still has its reminders",
       R"([{"key":"r0","at":"2026-02-01T08:00:00"},{"key":"r2","offset":-5,"from":"time","handled":"2026-02-03T09:55:00"}])"},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> bodies;
    if (c.withBody) bodies.emplace_back("item:a", "Agenda");
    // A new vault for each row, as all rows use the id item:a.
    CalendarVault v({c.record}, bodies);
    auto r = v.run("time.clear", R"({"id":"item:a"})");
    // Here the empty toast marks a row that expects the refusal.
    if (std::string_view(c.toast).empty()) {
      ASSERT_FALSE(r.ok()) << c.name;
      EXPECT_EQ(r.error().message, "The time is all this item has. Delete it instead.");
      continue;
    }
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().message;
    EXPECT_EQ(r->toast->text, c.toast) << c.name;
    EXPECT_EQ(v.field("item:a", "time"), "") << c.name;
    EXPECT_EQ(v.field("item:a", "reminders"), c.reminders) << c.name;
    if (c.withBody) {
      // The note's text must survive, not just the field that refers to it.
      EXPECT_EQ(*v.state().body("item:a"), "Agenda");
    }
  }
}

TEST(TimeClear, TodoGetsTheDayAndGoogleEventsRefuse) {
  CalendarVault v({event("item:t", "Call", "2026-02-03T10:00:00", "2026-02-03T11:00:00", R"("task":{"status":"todo","done":null,"duration":60})"),
                   item("item:g", "Feed", R"("time":{"start":"2026-02-03","end":"2026-02-04","allDay":true,"source":"google"},"task":{"status":"todo","done":null})"),
                   item("item:n", "Plain", R"("task":{"status":"todo","done":null})")});
  v.ok("time.clear", R"({"id":"item:t"})");
  // The day comes from the start that was cleared and is added as the last key; the duration of 60
  // stays.
  EXPECT_EQ(v.field("item:t", "task"), R"({"status":"todo","done":null,"duration":60,"day":"2026-02-03"})");
  // Refused for its source: its task would otherwise have been enough to let the time go.
  EXPECT_EQ(v.run("time.clear", R"({"id":"item:g"})").error().code, "forbidden");
  // Succeeds, yet writes nothing.
  EXPECT_TRUE(v.ok("time.clear", R"({"id":"item:n"})").changes.empty());
}

TEST(TimeSet, GivesATodoATimeAndMovesAnEvent) {
  CalendarVault v({item("item:t", "Call Ana", R"("task":{"status":"todo","done":null,"day":"2026-02-02"})"),
                   event("item:e", "Lunch", "2026-02-03T12:00:00", "2026-02-03T13:00:00")});
  auto added = v.ok("time.set", R"({"id":"item:t","start":"2026-02-04T10:00","end":"2026-02-04T10:45"})");
  EXPECT_EQ(added.toast->text, "Added a time to Call Ana \u00b7 Wed 4. 2. 10:00");
  // The day is gone and the duration is the 45 minutes from 10:00 to 10:45.
  EXPECT_EQ(v.field("item:t", "task"), R"({"status":"todo","done":null,"duration":45})");
  // No calendar entry, because the item has a task. The seconds were added to the given times.
  EXPECT_EQ(v.field("item:t", "time"), R"({"source":"atrium","start":"2026-02-04T10:00:00","end":"2026-02-04T10:45:00","allDay":false})");
  // No end is given: an all-day time then ends on the following day, as checked below.
  auto moved = v.ok("time.set", R"({"id":"item:e","start":"2026-02-05","allDay":true})");
  // An all-day time shows no clock in the toast.
  EXPECT_EQ(moved.toast->text, "Moved Lunch \u00b7 Thu 5. 2.");
  EXPECT_EQ(v.timeField("item:e", "calendar"), "Personal");
  EXPECT_EQ(v.timeField("item:e", "end"), "2026-02-06");
  // The type is checked before the time is read, so a valid time does not help a record that is no
  // item.
  EXPECT_EQ(v.run("time.set", R"({"id":"person:me","start":"2026-02-05","allDay":true})").error().message,
            "Only items have a time");
}

}  // namespace
}  // namespace vemo
