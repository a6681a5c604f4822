/*
 * Runs the series operations on a new vault per case and checks stored fields, toasts and
 * refusals. Apart from the year-long daily case, the tests begin with the same weekly series and
 * then look at single occurrences by id. Some checks read the records and others the event views,
 * because a cancelled occurrence leaves the views but stays in the vault.
 */
#include "core/calendar/series_ops.hpp"

#include "core/calendar/calendar_ops_testing.hpp"
#include "core/calendar/event_view.hpp"
#include "core/calendar/repeat_rule.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar_ops::CalendarVault;

// Five Mondays, 2, 9, 16 and 23 February and 2 March 2026, with ids item:s and item:s-r1 to
// item:s-r4. Each lasts 90 minutes and has a reminder at offset -10.
constexpr const char* kWeekly =
    R"({"id":"item:s","fields":{"title":"Yoga","start":"2026-02-02T10:00","end":"2026-02-02T11:30"},)"
    R"("rule":{"frequency":"weekly","interval":1,"count":5},"offsets":[-10]})";

// Dereferences without a check, so the id must belong to an occurrence whose membership text can
// be read.
SeriesMembership membership(const CalendarVault& v, std::string_view id) {
  return *seriesOf(v.timeField(id, "recurrence"));
}

// The until day counts: 2027-02-03 lies 365 days after the start, which makes 366 events with the
// first. One day later makes 367.
TEST(SeriesCreate, DailyYearOf366IsAcceptedAndOneDayMoreRefusedWhole) {
  struct Case {
    const char* until;
    std::size_t created;
    const char* message;
  } cases[] = {
      {"2027-02-03", 366, ""},
      {"2027-02-04", 0, "This series exceeds 366 events. Choose an earlier end."},
  };
  for (const auto& c : cases) {
    CalendarVault v;
    auto r = v.run("event.series.create",
                   std::string(R"({"id":"item:d","fields":{"title":"Pills","start":"2026-02-03","end":"2026-02-04","allDay":true},)"
                               R"("rule":{"frequency":"daily","interval":1,"until":")") + c.until + R"("}})");
    // Counted before the outcome is looked at, so the refused case also proves that no part of the
    // series was left behind.
    EXPECT_EQ(eventViews(v.state()).size(), c.created) << c.until;
    if (c.created == 0) {
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.error().message, c.message);
      continue;
    }
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->toast->text, "Created 366 repeating events");
    // The first event has no suffix, so the 366th is r365, with index 365.
    EXPECT_EQ(v.timeField("item:d-r365", "start"), "2027-02-03");
    EXPECT_EQ(v.timeField("item:d-r365", "end"), "2027-02-04");
    EXPECT_EQ(membership(v, "item:d-r365").index, 365);
  }
}

TEST(SeriesCreate, OccurrencesCarryMembershipAndReminders) {
  CalendarVault v;
  v.ok("event.series.create", kWeekly);
  // Four weeks after 2 February. The input had no seconds; the stored time does.
  EXPECT_EQ(v.timeField("item:s-r4", "start"), "2026-03-02T10:00:00");
  EXPECT_EQ(v.timeField("item:s-r4", "end"), "2026-03-02T11:30:00");
  // Compared as exact text, so a change in the order of the keys fails here too.
  EXPECT_EQ(v.timeField("item:s", "recurrence"),
            R"({"plumeSeries":1,"series":"item:s","index":0,"rule":{"frequency":"weekly","interval":1,"count":5}})");
  EXPECT_EQ(v.field("item:s-r2", "reminders"), R"([{"key":"template-0","offset":-10,"from":"time"}])");
  // The space makes the id invalid, and that is reported before the empty fields and rule are
  // looked at.
  EXPECT_EQ(v.run("event.series.create", R"({"id":"item:bad id","fields":{},"rule":{}})").error().message,
            "Invalid series identity.");
}

TEST(SeriesEdit, FutureShiftsLaterOccurrencesKeepingTheirLength) {
  CalendarVault v;
  v.ok("event.series.create", kWeekly);
  // Occurrence 3 on its own is longer first; the shift keeps each one's own length.
  v.ok("event.series.edit", R"({"id":"item:s-r3","fields":{"end":"2026-02-23T12:00"},"scope":"one"})");
  // The start moves from 10:00 to 11:00, a shift of 60 minutes for r2, r3 and r4. r1 lies before
  // the chosen one and stays.
  auto r = v.ok("event.series.edit", R"({"id":"item:s-r2","fields":{"start":"2026-02-16T11:00"},"scope":"future"})");
  EXPECT_EQ(r.toast->text, "Updated repeating events");
  EXPECT_EQ(v.timeField("item:s-r1", "start"), "2026-02-09T10:00:00");
  EXPECT_EQ(v.timeField("item:s-r2", "start"), "2026-02-16T11:00:00");
  EXPECT_EQ(v.timeField("item:s-r2", "end"), "2026-02-16T12:30:00");
  EXPECT_EQ(v.timeField("item:s-r3", "start"), "2026-02-23T11:00:00");
  // r3 was stretched to 120 minutes above, so it ends at 13:00, while r2 keeps its 90 and ends at
  // 12:30.
  EXPECT_EQ(v.timeField("item:s-r3", "end"), "2026-02-23T13:00:00");
  EXPECT_EQ(v.timeField("item:s-r4", "start"), "2026-03-02T11:00:00");
  // The mark comes from the earlier edit with scope one. Scope future sets none, as r4 shows.
  EXPECT_TRUE(membership(v, "item:s-r3").exception);
  EXPECT_FALSE(membership(v, "item:s-r4").exception);
}

TEST(SeriesEdit, ExceptionsAreChangedAndKeepTheirMarkUnderAll) {
  CalendarVault v;
  v.ok("event.series.create", kWeekly);
  v.ok("event.series.edit", R"({"id":"item:s-r1","fields":{"title":"Yoga outside"},"scope":"one"})");
  EXPECT_TRUE(membership(v, "item:s-r1").exception);
  // Scope all also reaches r1, although it is an exception already.
  v.ok("event.series.edit", R"({"id":"item:s","fields":{"location":"Park"},"scope":"all"})");
  for (const char* id : {"item:s", "item:s-r1", "item:s-r4"}) EXPECT_EQ(v.timeField(id, "location"), "Park") << id;
  EXPECT_TRUE(membership(v, "item:s-r1").exception);
  EXPECT_FALSE(membership(v, "item:s").exception);
  // An unknown scope is refused even when there is nothing to change.
  EXPECT_EQ(v.run("event.series.edit", R"({"id":"item:s","fields":{},"scope":"some"})").error().message,
            "Choose which events to change.");
}

TEST(SeriesCancel, HidesOccurrencesDropsRemindersAndUndoRestores) {
  CalendarVault v;
  v.ok("event.series.create", kWeekly);
  auto one = v.ok("event.series.cancel", R"({"id":"item:s-r2","scope":"one"})");
  EXPECT_EQ(one.toast->text, "Cancelled 1 event");
  // Hidden from the views while the record can still be fetched; a dropped field reads as an empty
  // string.
  EXPECT_FALSE(eventView(v.state(), "item:s-r2"));
  EXPECT_TRUE(v.get("item:s-r2"));
  EXPECT_EQ(v.field("item:s-r2", "reminders"), "");
  EXPECT_EQ(v.run("event.series.edit", R"({"id":"item:s-r2","fields":{"title":"X"},"scope":"one"})").error().message,
            "Choose an editable local event.");

  auto rest = v.ok("event.series.cancel", R"({"id":"item:s-r1","scope":"future"})");
  EXPECT_EQ(rest.toast->text, "Cancelled 3 events");  // r1, r3, r4: r2 was cancelled already
  // Only item:s is left: five, less r2, less the three just cancelled.
  EXPECT_EQ(eventViews(v.state()).size(), 1u);

  // Undone newest first, which brings back all five events along with their reminders and clears
  // the cancelled mark.
  v.undo(rest);
  v.undo(one);
  EXPECT_EQ(eventViews(v.state()).size(), 5u);
  EXPECT_FALSE(membership(v, "item:s-r2").cancelled);
  EXPECT_EQ(v.field("item:s-r2", "reminders"), R"([{"key":"template-0","offset":-10,"from":"time"}])");
  // No such record exists, and the answer is the same as for an event outside a series.
  EXPECT_EQ(v.run("event.series.cancel", R"({"id":"item:none"})").error().message, "Choose a repeating event.");
}

}  // namespace
}  // namespace vemo
