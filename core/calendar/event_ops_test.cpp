/*
 * Runs the event operations by name with JSON arguments against a CalendarVault, then checks the
 * toast, the stored record and the errors. Calls that should succeed go through `ok`, which hands
 * back the result itself; expected refusals go through `run`, whose error is then read. Stored
 * members are compared as exact JSON text, so a changed member order fails a test as surely as a
 * changed value.
 */
#include "core/calendar/event_ops.hpp"

#include "core/calendar/calendar_ops_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar_ops::CalendarVault;
using testing_calendar_ops::event;
using testing_calendar_ops::item;

// One calendar of each kind the tests need: a visible local default, a hidden local one that can
// still take events, and an imported one that refuses them.
constexpr std::string_view kHiddenWork =
    R"("plumeCalendar":{"version":1,"calendars":[{"id":"Personal","name":"Personal","color":"teal","visible":true,"source":{"kind":"local"}},)"
    R"({"id":"local-work","name":"Work","color":"blue","visible":false,"source":{"kind":"local"}},)"
    R"({"id":"imported-x","name":"Feed","color":"gray","visible":true,"source":{"kind":"imported"}}],"defaultId":"Personal","templates":[]})";

// The input is untidy on purpose. Title and location lose their outer blanks, the description of
// two blanks is dropped instead of stored empty, the times gain seconds, and the context goes to
// `links.project` because its identity starts with `project:`.
TEST(EventCreate, StoresALocalEventAndAnnouncesIt) {
  CalendarVault v({}, {}, kHiddenWork);
  auto r = v.ok("event.create", R"({"id":"item:lunch","fields":{"title":"  Lunch ","start":"2026-02-03T12:30",
      "end":"2026-02-03T13:15","calendar":"local-work","location":" Kavarna ","description":"  ","context":"project:garden"}})");
  EXPECT_EQ(r.toast->text, "Created Lunch \u00b7 Tue 3. 2. 12:30");
  EXPECT_TRUE(r.undoable);
  EXPECT_EQ(v.field("item:lunch", "time"),
            R"({"start":"2026-02-03T12:30:00","end":"2026-02-03T13:15:00","allDay":false,"calendar":"local-work","location":"Kavarna","source":"atrium"})");
  EXPECT_EQ(v.field("item:lunch", "links"), R"({"project":"project:garden"})");
  EXPECT_EQ(v.field("item:lunch", "slug"), R"("lunch")");
}

// Each row breaks one rule. 30 February is no day, `T9:00` lacks its leading zero, and an all-day
// event whose end equals its start is refused because the end day is exclusive.
TEST(EventCreate, Refusals) {
  struct Case {
    const char* args;
    const char* message;
    // Empty where the error points at no form field, as for the bad id and the imported calendar.
    const char* field;
  } cases[] = {
      {R"({"id":"person:a","fields":{"title":"A","start":"2026-02-03","allDay":true}})", "Bad event id", ""},
      {R"({"id":"item:a","fields":{"title":"  ","start":"2026-02-03","allDay":true}})", "An event needs a title", "title"},
      {R"({"id":"item:a","fields":{"title":"A","start":"2026-02-30","allDay":true}})", "Pick a day", "start"},
      {R"({"id":"item:a","fields":{"title":"A","start":"2026-02-03","end":"2026-02-03","allDay":true}})",
       "The event must end after it starts", "end"},
      {R"({"id":"item:a","fields":{"title":"A","start":"2026-02-03T9:00","end":"2026-02-03T10:00"}})",
       "Pick a start and an end time", "start"},
      {R"({"id":"item:a","fields":{"title":"A","start":"2026-02-03T10:00","end":"2026-02-03T10:00"}})",
       "The event must end after it starts", "end"},
      {R"({"id":"item:a","fields":{"title":"A","start":"2026-02-03","allDay":true,"calendar":"imported-x"}})",
       "Choose a local calendar.", ""},
      {R"({"id":"item:a","fields":{"title":"A","start":"2026-02-03","allDay":true,"context":"person:ana"}})",
       "An event\u2019s context is a project or a place, and person:ana is neither. Link it under People or About instead.",
       "context"},
  };
  for (const auto& c : cases) {
    // A new vault per row keeps one case from changing the outcome of the next.
    CalendarVault v({}, {}, kHiddenWork);
    auto r = v.run("event.create", c.args);
    // Stops here on an unexpected success, since there would be no error to read below.
    ASSERT_FALSE(r.ok()) << c.args;
    EXPECT_EQ(r.error().message, c.message) << c.args;
    EXPECT_EQ(r.error().field, c.field) << c.args;
  }
}

// Going to all day does not keep the span: a trip from 3 to 5 February becomes the single day of
// the 3rd. The old hours are not remembered either, so going back gives 09:00 to 10:00.
TEST(EventEdit, AllDayAndBackGivesNineToTenOnTheFirstDay) {
  CalendarVault v({event("item:a", "Trip", "2026-02-03T14:00:00", "2026-02-05T16:30:00")});
  v.ok("event.edit", R"({"id":"item:a","fields":{"allDay":true}})");
  EXPECT_EQ(v.timeField("item:a", "start"), "2026-02-03");
  // The end day is exclusive, so the 4th means that the event covers the 3rd alone.
  EXPECT_EQ(v.timeField("item:a", "end"), "2026-02-04");
  auto back = v.ok("event.edit", R"({"id":"item:a","fields":{"allDay":false}})");
  EXPECT_EQ(v.timeField("item:a", "start"), "2026-02-03T09:00:00");
  EXPECT_EQ(v.timeField("item:a", "end"), "2026-02-03T10:00:00");
  EXPECT_EQ(back.toast->text, "Changed Trip");
}

TEST(EventEdit, RenamesClearsAndRefuses) {
  CalendarVault v({event("item:a", "Standup", "2026-02-03T09:00:00", "2026-02-03T09:15:00",
                         R"("links":{"people":["person:me"],"place":"place:home"})"),
                   item("item:g", "Feed", R"("time":{"start":"2026-02-03","end":"2026-02-04","allDay":true,"source":"google","calendar":"g"})")});
  // An empty context removes the place link, while the people beside it stay.
  auto renamed = v.ok("event.edit", R"({"id":"item:a","fields":{"title":" Daily standup meeting with the whole product team ","context":""}})");
  // The title has 49 characters. The toast shows the first 47 and an ellipsis, 48 in all, but the
  // activity entry below keeps the whole title.
  EXPECT_EQ(renamed.toast->text, "Renamed to Daily standup meeting with the whole product te\u2026");
  EXPECT_EQ(renamed.activity[0].text, "Renamed to Daily standup meeting with the whole product team");
  EXPECT_EQ(v.field("item:a", "links"), R"({"people":["person:me"]})");

  // The stored title was already trimmed, so this one equals it. An edit that changes nothing
  // still succeeds, with no changes and no toast.
  auto same = v.ok("event.edit", R"({"id":"item:a","fields":{"title":"Daily standup meeting with the whole product team"}})");
  EXPECT_TRUE(same.changes.empty());
  EXPECT_FALSE(same.toast.has_value());

  // Events of another source are refused with a message that names where to change them.
  auto google = v.run("event.edit", R"({"id":"item:g","fields":{"title":"X"}})");
  EXPECT_EQ(google.error().code, "forbidden");
  EXPECT_EQ(google.error().message, "This event comes from Google Calendar. Change it there.");
  auto missing = v.run("event.edit", R"({"id":"item:none","fields":{"title":"X"}})");
  EXPECT_EQ(missing.error().code, "not-found");
  EXPECT_EQ(missing.error().message, "Event not found");
}

// The position in `offsets` gives the reminder key: -15 becomes `template-0` and 0 becomes
// `template-1`. Zero, at the start itself, is still a good offset.
TEST(EventLocalCreate, AddsReminderPerOffsetAndRefusesBadOffsets) {
  CalendarVault v;
  auto r = v.ok("event.local.create",
                R"({"id":"item:a","fields":{"title":"Dentist","start":"2026-02-03T10:00","end":"2026-02-03T11:00"},"offsets":[-15,0]})");
  EXPECT_EQ(r.toast->text, "Created event");
  EXPECT_EQ(v.field("item:a", "reminders"),
            R"([{"key":"template-0","offset":-15,"from":"time"},{"key":"template-1","offset":0,"from":"time"}])");
  // A positive offset, a fraction and a value that is no list. They are pasted into the JSON as
  // they stand, so the string brings its own quotes.
  for (const char* offsets : {"[15]", "[-1.5]", "\"x\""}) {
    auto bad = v.run("event.local.create", std::string(R"({"id":"item:b","fields":{"title":"B","start":"2026-02-03","allDay":true},"offsets":)") + offsets + "}");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().message, "Invalid reminder offsets.");
    // Bad offsets must refuse the whole operation, leaving no event without its reminders.
    EXPECT_FALSE(v.get("item:b"));
  }
}

// The operation wraps another one, given by name with its own arguments. The event and the
// calendar's switch to visible must both be there afterwards.
TEST(EventVisibleCreate, ShowsTheHiddenCalendarWithTheNewEvent) {
  CalendarVault v({}, {}, kHiddenWork);
  auto r = v.ok("event.visible.create", R"({"operation":"event.create","args":{"id":"item:a","fields":{"title":"Plan",
      "start":"2026-02-03","allDay":true,"calendar":"local-work"}}})");
  EXPECT_EQ(r.toast->text, "Created event");
  EXPECT_TRUE(v.get("item:a"));
  // Looks for one calendar's text, so the other settings can change without breaking this test.
  EXPECT_NE(v.field("settings:main", "plumeCalendar").find(R"("id":"local-work","name":"Work","color":"blue","visible":true)"),
            std::string::npos);
  // An operation that creates no event is refused by its name, before its empty arguments matter.
  auto bad = v.run("event.visible.create", R"({"operation":"delete","args":{}})");
  EXPECT_EQ(bad.error().message, "Choose an event creation action.");
}

}  // namespace
}  // namespace vemo
