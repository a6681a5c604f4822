/*
 * Runs the calendar management operations against a small vault and compares refusal texts, toasts
 * and stored JSON. The tests load kCatalog as the catalogue of the settings record, and three of
 * the four add the items from records(). Calls go through run() where a refusal is expected and
 * through ok() where the call must succeed. Both commit a successful call, so later lines of a
 * test see the changes of earlier ones. Results are read back with field() or get(), where "" or
 * null means absent.
 */
#include "core/calendar/calendar_local_ops.hpp"

#include "core/calendar/calendar_ops_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar_ops::CalendarVault;
using testing_calendar_ops::event;
using testing_calendar_ops::item;

// Has a subject for each delete rule: the default, two local calendars in use, an unused one and
// two imported ones. local-club is held by template-1 alone, while local-work is held by the event
// in records(). There are no outer braces because CalendarVault adds them before parsing.
constexpr std::string_view kCatalog =
    R"("plumeCalendar":{"version":1,"calendars":[)"
    R"({"id":"Personal","name":"Personal","color":"teal","visible":true,"source":{"kind":"local"}},)"
    R"({"id":"local-work","name":"Work","color":"blue","visible":true,"source":{"kind":"local"}},)"
    R"({"id":"local-club","name":"Club","color":"plum","visible":true,"source":{"kind":"local"}},)"
    R"({"id":"local-empty","name":"Empty","color":"green","visible":true,"source":{"kind":"local"}},)"
    R"({"id":"imported-x","name":"Feed","color":"gray","visible":true,"source":{"kind":"imported"}},)"
    R"({"id":"google-abcdefghijklmnop-1","name":"Google","color":"amber","visible":true,)"
    R"("source":{"kind":"imported","provider":"google","accountId":"abcdefghijklmnop","remoteId":"r"}}],)"
    R"("defaultId":"Personal","templates":[{"id":"template-1","name":"Club night","title":"Club","calendar":"local-club",)"
    R"("allDay":false,"time":"19:00","duration":120,"location":"","description":"","offsets":[]}]})";

// item:w keeps local-work in use. item:g1 and item:g2 have the same downloaded time, but item:g2
// also holds a task, so removing the Google calendar has to treat them differently.
std::vector<std::string> records() {
  return {event("item:w", "Cancelled work", "2026-02-03T10:00:00", "2026-02-03T11:00:00",
                "", "local-work"),
          item("item:g1", "Downloaded", R"("time":{"start":"2026-02-03","end":"2026-02-04","allDay":true,"source":"google","calendar":"google-abcdefghijklmnop-1"})"),
          item("item:g2", "Downloaded with a todo", R"("time":{"start":"2026-02-03","end":"2026-02-04","allDay":true,"source":"google","calendar":"google-abcdefghijklmnop-1"},"task":{"status":"todo","done":null})")};
}

TEST(CalendarLocalDelete, RefusesDefaultUsedImportedAndUnknownCalendars) {
  struct Case {
    const char* id;
    const char* message;
  } cases[] = {
      {"Personal", "Choose a non-default local calendar."},
      {"imported-x", "Choose a non-default local calendar."},
      {"local-none", "Choose a non-default local calendar."},
      {"local-work", "Move this calendar\u2019s events and remove its templates before deleting it."},
      {"local-club", "Move this calendar\u2019s events and remove its templates before deleting it."},
  };
  // A new vault for each case keeps one refusal independent of the next.
  for (const auto& c : cases) {
    CalendarVault v(records(), {}, kCatalog);
    auto r = v.run("calendar.local.delete", std::string(R"({"id":")") + c.id + "\"}");
    ASSERT_FALSE(r.ok()) << c.id;
    EXPECT_EQ(r.error().message, c.message) << c.id;
  }
  // local-empty has neither events nor templates, so unlike local-work and local-club it can be
  // deleted.
  CalendarVault v(records(), {}, kCatalog);
  EXPECT_EQ(v.ok("calendar.local.delete", R"({"id":"local-empty"})").toast->text, "Deleted Empty");
  EXPECT_EQ(v.field("settings:main", "plumeCalendar").find("local-empty"), std::string::npos);
}

TEST(CalendarLocalCreateAndEdit, ChecksNamesAndVisibility) {
  CalendarVault v(records(), {}, kCatalog);
  // The id local-2 is free, so the refusal comes from the name: " work " equals "Work" once outer
  // spaces and case are ignored.
  EXPECT_EQ(v.run("calendar.local.create", R"({"id":"local-2","name":" work ","color":"blue"})").error().message,
            "This calendar already exists or has an invalid identity.");
  // Here the name is free and the id is at fault: an underscore stands where the prefix "local-"
  // needs its dash.
  EXPECT_EQ(v.run("calendar.local.create", R"({"id":"local_2","name":"Two","color":"blue"})").error().message,
            "This calendar already exists or has an invalid identity.");
  // Two spaces trim to nothing, which is below the minimum of one character.
  EXPECT_EQ(v.run("calendar.local.create", R"({"id":"local-2","name":"  ","color":"blue"})").error().message,
            "Use a name of 1–100 characters.");
  EXPECT_EQ(v.run("calendar.local.create", R"({"id":"local-2","name":"Two","color":"pink"})").error().message,
            "Choose a calendar color.");
  // The refusals above stored nothing, so local-2 is still free. The edits below need this
  // calendar to exist.
  EXPECT_EQ(v.ok("calendar.local.create", R"({"id":"local-2","name":" Two ","color":"orange"})").toast->text, "Created Two");

  // Edit compares names without case too, but answers a clash with its own message.
  EXPECT_EQ(v.run("calendar.local.edit", R"({"id":"local-2","name":"CLUB"})").error().message, "A calendar already uses this name.");
  EXPECT_EQ(v.run("calendar.local.edit", R"({"id":"imported-x","name":"Mine"})").error().message,
            "Imported calendar details are read-only.");
  EXPECT_EQ(v.run("calendar.local.edit", R"({"id":"local-2","visible":"no"})").error().message, "Invalid visibility.");
  EXPECT_EQ(v.run("calendar.local.edit", R"({"id":"local-9","visible":true})").error().message, "Calendar not found.");
  // An imported calendar accepts a change of visibility although its name is read-only.
  v.ok("calendar.local.edit", R"({"id":"imported-x","only":true})");
  const std::string catalog = v.field("settings:main", "plumeCalendar");
  EXPECT_NE(catalog.find(R"("id":"imported-x","name":"Feed","color":"gray","visible":true)"), std::string::npos);
  EXPECT_NE(catalog.find(R"("id":"Personal","name":"Personal","color":"teal","visible":false)"), std::string::npos);
  v.ok("calendar.local.edit", R"({"id":"local-2","makeDefault":true})");
  EXPECT_NE(v.field("settings:main", "plumeCalendar").find(R"("defaultId":"local-2")"), std::string::npos);
}

TEST(EventTemplateSave, TakesTheEventsShapeAndPendingOffsets) {
  // Reminder b fell due at 08:30, an hour before the start, and is marked handled. That leaves -5
  // as the one pending offset.
  CalendarVault v({event("item:s", "Stand-up", "2026-02-03T09:30:00", "2026-02-03T09:45:00",
                         R"("reminders":[{"key":"a","offset":-5,"from":"time"},{"key":"b","offset":-60,"from":"time","handled":"2026-02-03T08:30:00"}])",
                         "local-work")},
                  {}, kCatalog);
  auto r = v.ok("event.template.save", R"({"event":"item:s","id":"template-2","name":"Daily"})");
  EXPECT_EQ(r.toast->text, "Saved template Daily");
  // The duration is 09:45 minus 09:30, so 15 minutes. Matching one long string also pins the order
  // of the members.
  EXPECT_NE(v.field("settings:main", "plumeCalendar")
                .find(R"({"id":"template-2","name":"Daily","title":"Stand-up","calendar":"local-work","allDay":false,)"
                      R"("time":"09:30","duration":15,"location":"","description":"","offsets":[-5]})"),
            std::string::npos);
  // The id is new, but the name differs from template-1's "Club night" by case alone.
  EXPECT_EQ(v.run("event.template.save", R"({"event":"item:s","id":"template-3","name":"club night"})").error().message,
            "This template already exists.");
  v.ok("event.template.delete", R"({"id":"template-1"})");
  EXPECT_EQ(v.field("settings:main", "plumeCalendar").find("template-1"), std::string::npos);
  // Deleting a template that is already gone succeeds and changes nothing.
  EXPECT_TRUE(v.ok("event.template.delete", R"({"id":"template-1"})").changes.empty());
}

TEST(GoogleCalendarRemove, DropsDownloadedEventsButKeepsWhatElseTheyHold) {
  CalendarVault v(records(), {}, kCatalog);
  EXPECT_EQ(v.run("google.calendar.remove", R"({"id":"local-work"})").error().message, "Choose a downloaded Google calendar.");
  auto r = v.ok("google.calendar.remove", R"({"id":"google-abcdefghijklmnop-1"})");
  EXPECT_FALSE(r.undoable);
  // item:g1 held nothing besides its downloaded time, so the whole record goes.
  EXPECT_FALSE(v.get("item:g1"));
  EXPECT_EQ(v.field("item:g2", "time"), "");
  EXPECT_EQ(v.field("settings:main", "plumeCalendar").find("google-"), std::string::npos);
}

}  // namespace
}  // namespace vemo
