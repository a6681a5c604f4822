/*
 * Checks how events are cut into day entries, how a day is ordered, and what the catalogue and the
 * event views make of unusual records. Most timeline cases build records, run them through the
 * helper that makes views and calls calendarTimeline, and compare one text line per entry. That
 * makes date, clock times, title and order visible in a single comparison. Colour is not part of
 * that text, so it is checked on the entries themselves.
 */
#include "core/calendar/timeline.hpp"

#include "core/calendar/calendar_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar::event;

// Reading the end without a check relies on calendarTimeline setting start and end together for
// timed entries and neither for all-day ones.
std::vector<std::string> spans(const std::vector<DayEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries)
    out.push_back(e.date + " " + (e.start ? *e.start + "–" + *e.end : std::string("all-day")) + " " + e.title);
  return out;
}

std::vector<DayEntry> timeline(std::vector<RecordPtr> records, std::string_view from, std::string_view to,
                               const CalendarCatalog& catalog = defaultCatalog()) {
  // The entries keep the order of the records, since calendarTimeline does not sort; the expected
  // lists below depend on that.
  return calendarTimeline(eventViewsOf(records), catalog, from, to);
}

TEST(CalendarTimeline, SplitsEventsAtMidnight) {
  EXPECT_EQ(spans(timeline({event("item:a", "Late", "2026-02-03T22:00:00", "2026-02-04T01:00:00")}, "2026-02-01",
                           "2026-02-08")),
            (std::vector<std::string>{"2026-02-03 22:00–24:00 Late", "2026-02-04 00:00–01:00 Late"}));
  // Ending exactly at midnight stays on the first day.
  EXPECT_EQ(spans(timeline({event("item:a", "Late", "2026-02-03T22:00:00", "2026-02-04T00:00:00")}, "2026-02-01",
                           "2026-02-08")),
            (std::vector<std::string>{"2026-02-03 22:00–24:00 Late"}));
  // A three-day event seen from its middle day only.
  EXPECT_EQ(spans(timeline({event("item:a", "Trip", "2026-02-03T10:00:00", "2026-02-05T12:00:00")}, "2026-02-04",
                           "2026-02-04")),
            (std::vector<std::string>{"2026-02-04 00:00–24:00 Trip"}));
}

// The end date 5 February is the first day after the fair, so the entries stop on the 4th. The
// range runs to the 28th, which shows that the event's own end sets the limit.
TEST(CalendarTimeline, AllDayEndsAreExclusive) {
  EXPECT_EQ(spans(timeline({event("item:a", "Fair", "2026-02-03", "2026-02-05", "Personal", true)}, "2026-02-01",
                           "2026-02-28")),
            (std::vector<std::string>{"2026-02-03 all-day Fair", "2026-02-04 all-day Fair"}));
}

TEST(CalendarTimeline, HiddenCalendarsAreLeftOutAndColoursComeFromTheCatalogue) {
  // The fourth value is the visible flag: Work is shown, Hidden is not, and "Elsewhere" has no row
  // at all.
  CalendarCatalog catalog({{"Personal", "Personal", "teal", true, "local"},
                           {"local-work", "Work", "plum", true, "local"},
                           {"local-hidden", "Hidden", "blue", false, "local"}},
                          "Personal");
  auto entries = timeline({event("item:a", "A", "2026-02-03T09:00:00", "2026-02-03T10:00:00", "local-work"),
                           event("item:b", "B", "2026-02-03T09:00:00", "2026-02-03T10:00:00", "local-hidden"),
                           event("item:c", "C", "2026-02-03T09:00:00", "2026-02-03T10:00:00", "Elsewhere")},
                          "2026-02-03", "2026-02-03", catalog);
  // A and C remain, in record order. The size is asserted first because the next lines index into
  // the list.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].color, "plum");
  EXPECT_EQ(entries[1].color, "gray");  // a calendar the catalogue lacks
  // A catalogue built with no arguments still knows the colour of "Personal".
  EXPECT_EQ(CalendarCatalog().colorOf("Personal"), "teal");
}

// With no stored catalogue, calendars are made from the names that events use. They follow one
// entry that is already there, hence the indexes 1 and 2. The source decides the kind: the "ical"
// event makes its calendar "imported", while the other one is "local". A calendar name that nobody
// uses still counts as visible.
TEST(CalendarCatalogTest, NamesImplicitCalendarsAfterEvents) {
  std::vector<RecordPtr> records{event("item:a", "A", "2026-02-03", "2026-02-04", "Work", true),
                                 testing_calendar::withTime(event("item:b", "B", "2026-02-03", "2026-02-04", "Feed", true),
                                                            {{"source", "ical"}})};
  auto catalog = effectiveCatalog(nullptr, records);
  ASSERT_EQ(catalog.calendars().size(), 3u);
  EXPECT_EQ(catalog.calendars()[1].name, "Work");
  EXPECT_EQ(catalog.calendars()[1].color, "gray");
  EXPECT_EQ(catalog.calendars()[1].sourceKind, "local");
  EXPECT_EQ(catalog.calendars()[2].sourceKind, "imported");
  EXPECT_TRUE(catalog.isVisible("Unknown"));
}

// Three events share the 09:00 start, so their titles decide. Slovenian order puts Č between C and
// D, whereas comparing UTF-8 bytes would put "Čaj" after "Dom". "Alpha" comes later because it
// starts at 11:00, and "Zeta" is last because it lasts all day, though it was given first.
TEST(DayEntries, TimedFirstThenByStartThenTitle) {
  auto entries = dayEntries(eventViewsOf(std::vector<RecordPtr>{
                                event("item:a", "Zeta", "2026-02-03", "2026-02-04", "Personal", true),
                                event("item:b", "Čaj", "2026-02-03T09:00:00", "2026-02-03T10:00:00"),
                                event("item:c", "Dom", "2026-02-03T09:00:00", "2026-02-03T10:00:00"),
                                event("item:d", "Cesta", "2026-02-03T09:00:00", "2026-02-03T10:00:00"),
                                event("item:e", "Alpha", "2026-02-03T11:00:00", "2026-02-03T12:00:00")}),
                            defaultCatalog(), "2026-02-03");
  std::vector<std::string> titles;
  for (const auto& e : entries) titles.push_back(e.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Cesta", "Čaj", "Dom", "Alpha", "Zeta"}));
}

// Three records go in and one view comes out: S is a cancelled occurrence and T names no calendar,
// which leaves U.
TEST(EventViews, LeaveOutCancelledOccurrencesAndRecordsWithoutACalendar) {
  auto cancelled = testing_calendar::withTime(
      event("item:s", "S", "2026-02-03T09:00:00", "2026-02-03T10:00:00"),
      {{"recurrence",
        R"({"plumeSeries":1,"series":"item:s","index":0,"cancelled":true,"rule":{"frequency":"daily","interval":1,"count":2}})"}});
  // Works on a copy of the record's fields, so the calendar can be erased before a new record is
  // made from them.
  boost::json::object noCalendar = event("item:t", "T", "2026-02-03", "2026-02-04")->fields();
  noCalendar["time"].as_object().erase("calendar");
  auto views = eventViewsOf(std::vector<RecordPtr>{cancelled, makeRecord(noCalendar),
                                                   event("item:u", "U", "2026-02-03", "2026-02-04")});
  ASSERT_EQ(views.size(), 1u);
  auto json = toJson(views[0]);
  EXPECT_EQ(json.at("type"), "event");
  EXPECT_EQ(json.at("calendar"), "Personal");
  // The view's JSON has the calendar at the top level, not inside a nested "time" object as in the
  // record.
  EXPECT_FALSE(json.contains("time"));
}

}  // namespace
}  // namespace vemo
