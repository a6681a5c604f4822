// Parses per second of event text and quick add, natively; e2e/bench/parse-bench.mjs measures
// the same texts inside WebAssembly in Chromium.
#include "core/time/event_text.hpp"
#include "core/time/quick_add.hpp"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr std::array<const char*, 4> kEventTexts = {
    "drinks in 2 days at 7pm", "Dentist tomorrow at 14:30 for 45 min at Main Street 5",
    "team day all day next fri", "standup every week remind 10m before"};
constexpr std::array<const char*, 3> kQuickTexts = {
    "Call Ana tomorrow 14:00 for 1h #site @bobby remind 15 min before", "walk 9:00 9:30",
    "note: hello tomorrow #site"};

void BM_ParseEventText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = vemo::parseEventText(kEventTexts[i++ % kEventTexts.size()], "2026-02-03", "2026-02-03",
                                  "2026-02-03T10:17:00");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ParseEventText);

void BM_ParseQuickAdd(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = vemo::parseQuickAdd(kQuickTexts[i++ % kQuickTexts.size()], "2026-02-03");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ParseQuickAdd);

}  // namespace
