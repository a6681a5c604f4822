/*
 * Checks event search over five small records in three calendars, one of them hidden. The fixture
 * turns the records into views once, and its `find` helper runs each query both with and without
 * an index, so the two paths are compared wherever it is used. The last test works on
 * `SearchTextCache` directly and compares its texts with freshly folded ones.
 */
#include "core/calendar/search_events.hpp"

#include "core/calendar/calendar_testing.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar::event;
using testing_calendar::withTime;

class SearchEventsTest : public ::testing::Test {
 protected:
  // The records are deliberately not in start order, so a search that forgot to sort would fail.
  // "Café" stands in a title, in a location and in the hidden calendar.
  std::vector<RecordPtr> records{
      event("item:cafe", "Café with Ana", "2026-02-05T10:00:00", "2026-02-05T11:00:00"),
      withTime(event("item:lunch", "Lunch", "2026-02-03T12:00:00", "2026-02-03T13:00:00"), {{"location", "Café Central"}}),
      event("item:trip", "Trip to Ana", "2026-01-30T08:00:00", "2026-02-02T09:00:00", "local-work"),
      event("item:fair", "Fair", "2026-02-03", "2026-02-04", "Personal", true),
      event("item:hidden", "Café hidden", "2026-02-03T09:00:00", "2026-02-03T10:00:00", "local-hidden"),
  };
  // Members are initialized in the order they are declared, so this has to stay below `records`.
  std::vector<EventView> views = eventViewsOf(records);
  CalendarCatalog catalog{{{"Personal", "Personal", "teal", true, "local"},
                           {"local-work", "Work", "plum", true, "local"},
                           {"local-hidden", "Hidden", "blue", false, "local"}},
                          "Personal"};

  std::vector<std::string> find(std::string query, std::optional<std::string> calendar = std::nullopt,
                                std::optional<DayRange> range = std::nullopt) {
    const EventSearch s{std::move(query), std::move(calendar), std::move(range)};
    std::vector<std::string> ids;
    for (const auto* e : searchEvents(views, catalog, s)) ids.push_back(e->id);
    // The indexed search answers the same.
    std::vector<std::string> indexed;
    // The temporary index is gone once the loop starts, but the pointers lead into `views`, which
    // lives on.
    for (const auto* e : searchEvents(SearchIndex(views, catalog), catalog, s)) indexed.push_back(e->id);
    EXPECT_EQ(ids, indexed);
    return ids;
  }
};

TEST_F(SearchEventsTest, AccentFreeEveryWordVisibleCalendarsOnly) {
  // Lunch matches through its location "Café Central" and comes first because it starts on the
  // 3rd, two days before the other hit.
  EXPECT_EQ(find("cafe"), (std::vector<std::string>{"item:lunch", "item:cafe"}));
  EXPECT_EQ(find("CAFÉ ana"), (std::vector<std::string>{"item:cafe"}));
  EXPECT_EQ(find("work ana"), (std::vector<std::string>{"item:trip"}));  // the calendar's name counts
  EXPECT_EQ(find("ana", "local-work"), (std::vector<std::string>{"item:trip"}));
  // Both the title and the calendar name contain the word, so only the visibility filter can keep
  // this event out.
  EXPECT_TRUE(find("hidden").empty());
}

TEST_F(SearchEventsTest, SortsByStartAllDayFirstAndFindsEventsOverlappingTheRange) {
  // An event from before the week that reaches into it is found; one ending at its start is not.
  EXPECT_EQ(find("", std::nullopt, DayRange{"2026-02-02", "2026-02-08"}),
            (std::vector<std::string>{"item:trip", "item:fair", "item:lunch", "item:cafe"}));
  // Fair ends at "2026-02-04", which is not greater than the first day, and the café event starts
  // on the 5th, not before the bound "2026-02-05".
  EXPECT_EQ(find("", std::nullopt, DayRange{"2026-02-04", "2026-02-04"}), std::vector<std::string>{});
  // Asking for the first two orders those two exactly and still finds them all.
  EventSearch firstTwo{"", std::nullopt, std::nullopt, 2};
  // Two is less than the four hits, so this takes the partial sort. The last two have no promised
  // order and are left unchecked.
  const auto found = searchEvents(views, catalog, firstTwo);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0]->id, "item:trip");
  EXPECT_EQ(found[1]->id, "item:fair");
}

// Kept texts are differential to folding afresh: an edited record, a renamed calendar and a new
// event are folded again, every other text is carried over.
TEST_F(SearchEventsTest, KeptTextsMatchFreshTextsAcrossChanges) {
  SearchTextCache cache;
  const auto fresh = [&](const std::vector<EventView>& events, const CalendarCatalog& names) {
    std::vector<std::string> texts;
    for (const auto& e : events) texts.push_back(eventSearchText(e, names));
    return texts;
  };
  EXPECT_EQ(cache.texts(views, catalog), fresh(views, catalog));

  // Same id but a new record object, so the id alone must not be enough to reuse the text.
  records[0] = event("item:cafe", "Tea with Bor", "2026-02-05T10:00:00", "2026-02-05T11:00:00");
  records.push_back(event("item:new", "Dentist", "2026-02-06T08:00:00", "2026-02-06T09:00:00", "local-work"));
  const auto edited = eventViewsOf(records);
  const CalendarCatalog renamed{{{"Personal", "Personal", "teal", true, "local"},
                                 {"local-work", "Office", "plum", true, "local"},
                                 {"local-hidden", "Hidden", "blue", false, "local"}},
                                "Personal"};
  EXPECT_EQ(cache.texts(edited, renamed), fresh(edited, renamed));
  // These events were passed a moment ago, so their texts come from the cache. The missing
  // location and description leave no extra spaces behind.
  EXPECT_EQ(cache.texts(edited, renamed)[0], "tea with bor personal");
}

}  // namespace
}  // namespace vemo
