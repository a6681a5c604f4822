// Event search over 20000 events: folding every event per search, and with the folded texts
// kept per vault state (what the page's queries use). The floor is a plain substring scan of
// the already folded texts.
#include "core/calendar/search_events.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Steps the three word slots at different rates (every event, every 9, every 81) so that
// combinations vary: event 5 is titled "Ana Café 5" and matches "cafe ana" through its title
// alone.
std::vector<vemo::EventView> manyEvents() {
  std::vector<vemo::EventView> events;
  const char* words[] = {"Café", "planning", "Čebelarstvo", "review", "lunch", "Ana", "Žiga", "budget", "dentist"};
  for (int i = 0; i < 20000; ++i) {
    vemo::EventView e;
    e.id = "item:e" + std::to_string(i);
    e.title = std::string(words[i % 9]) + " " + words[(i / 9) % 9] + " " + std::to_string(i);
    e.location = std::string("Room ") + std::to_string(i % 40);
    e.description = std::string("Notes about ") + words[(i / 81) % 9] + " and the agenda for the week";
    // Months run 01 to 12 and days 10 to 19, so event 20 starts at "2026-09-10T09:00:00". Only 60
    // different starts exist, which makes the sort fall back on titles often.
    e.start = "2026-" + std::string(i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1) + "-1" +
              std::to_string(i % 10) + "T09:00:00";
    e.end = e.start.substr(0, 11) + "10:00:00";
    events.push_back(std::move(e));
  }
  return events;
}

// The indexes below keep spans into this list, so it has to stay in place for the whole run.
const std::vector<vemo::EventView>& events() {
  static const auto list = manyEvents();
  return list;
}

void BM_FloorScanFoldedTexts(benchmark::State& state) {
  const auto catalog = vemo::defaultCatalog();
  const vemo::SearchIndex index(events(), catalog);
  for (auto _ : state) {
    std::size_t hits = 0;
    // The needle is written already folded, and each hit adds 1 without filtering, collecting or
    // sorting.
    for (std::size_t i = 0; i < events().size(); ++i) hits += index.text(i).find("cafe") != std::string::npos;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_FloorScanFoldedTexts)->Unit(benchmark::kMillisecond);

// With `ordered` left at its default, the hits are fully sorted, here and in the indexed run.
void BM_SearchEventsFoldingEach(benchmark::State& state) {
  const auto catalog = vemo::defaultCatalog();
  for (auto _ : state) {
    auto found = vemo::searchEvents(events(), catalog, {"cafe ana", std::nullopt, std::nullopt});
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_SearchEventsFoldingEach)->Unit(benchmark::kMillisecond);

// The index is built before the timed loop, so the gap to the run above is the cost of folding.
void BM_SearchEventsIndexed(benchmark::State& state) {
  const auto catalog = vemo::defaultCatalog();
  const vemo::SearchIndex index(events(), catalog);
  for (auto _ : state) {
    auto found = vemo::searchEvents(index, catalog, {"cafe ana", std::nullopt, std::nullopt});
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_SearchEventsIndexed)->Unit(benchmark::kMillisecond);

// Uses the constructor without a cache, so each pass folds all the events again.
void BM_SearchIndexBuild(benchmark::State& state) {
  const auto catalog = vemo::defaultCatalog();
  for (auto _ : state) {
    vemo::SearchIndex index(events(), catalog);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_SearchIndexBuild)->Unit(benchmark::kMillisecond);

}  // namespace
