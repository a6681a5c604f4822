// A busy week: 500 events over seven days through calendarTimeline, then each day's entries
// sorted and laid out in lanes, as the week view draws them. The floor copies the event views.
#include "core/calendar/layout_lanes.hpp"
#include "core/calendar/timeline.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Uses no random input, so each call builds the same 500 events and runs can be compared.
std::vector<vemo::EventView> weekOfEvents() {
  std::vector<vemo::EventView> events;
  for (int i = 0; i < 500; ++i) {
    vemo::EventView e;
    e.id = "item:e" + std::to_string(i);
    // 7919 and 500 share no factor, so the 500 titles all differ and come in scrambled order: i =
    // 1 gives "Event 419".
    e.title = "Event " + std::to_string(i * 7919 % 500);
    const std::string day = "2026-02-0" + std::to_string(2 + i % 7);
    // Starts fall between 06:00 and 20:59 and the longest event lasts 120 minutes, so the latest
    // end is 22:59 and no timed event crosses midnight.
    const int start = 6 * 60 + (i * 37) % (15 * 60);
    auto clock = [](int m) {
      return (m / 60 < 10 ? "0" : "") + std::to_string(m / 60) + ":" + (m % 60 < 10 ? "0" : "") + std::to_string(m % 60);
    };
    e.allDay = i % 25 == 0;
    e.start = e.allDay ? day : day + "T" + clock(start) + ":00";
    // The all-day end is exclusive, so these events run through 8 February: i = 25 starts on the
    // 6th and gives three entries.
    e.end = e.allDay ? "2026-02-09" : day + "T" + clock(start + 15 + (i % 8) * 15) + ":00";
    e.calendar = i % 3 == 0 ? "local-work" : "Personal";
    events.push_back(std::move(e));
  }
  return events;
}

void BM_FloorCopyWeekEvents(benchmark::State& state) {
  const auto events = weekOfEvents();
  for (auto _ : state) {
    auto copy = events;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_FloorCopyWeekEvents)->Unit(benchmark::kMicrosecond);

void BM_WeekTimelineAndLanes(benchmark::State& state) {
  const auto events = weekOfEvents();
  const auto catalog = vemo::defaultCatalog();
  for (auto _ : state) {
    auto entries = vemo::calendarTimeline(events, catalog, "2026-02-02", "2026-02-08");
    std::size_t blocks = 0;
    for (int d = 0; d < 7; ++d) {
      const std::string day = "2026-02-0" + std::to_string(2 + d);
      std::vector<vemo::DayEntry> today;
      for (const auto& e : entries)
        if (e.date == day) today.push_back(e);
      // Sorting ignores dates, which is why the day's entries are picked out first.
      vemo::sortDayEntries(today);
      blocks += vemo::layoutLanes(today).size();
    }
    // Using the sum keeps the compiler from dropping the work being timed.
    benchmark::DoNotOptimize(blocks);
  }
}
BENCHMARK(BM_WeekTimelineAndLanes)->Unit(benchmark::kMicrosecond);

}  // namespace
