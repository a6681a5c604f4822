// Parses per second of event text and quick add, natively: the parsers alone, and through the
// call table as the page calls them (JSON arguments in, JSON text out).
// e2e/bench/parse-bench.mjs measures the same calls inside WebAssembly in Chromium, so its
// figures compare with the *Call benchmarks here.
#include "core/time/event_text.hpp"
#include "core/time/quick_add.hpp"
#include "core/wasm/call_table.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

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

// The arguments' JSON text as JSON.stringify writes it on the page.
template <std::size_t N>
std::array<std::string, N> argsOf(const std::array<const char*, N>& texts, const std::string& rest) {
  std::array<std::string, N> args;
  for (std::size_t k = 0; k < N; ++k) args[k] = std::string(R"({"text":")") + texts[k] + "\"," + rest + "}";
  return args;
}

// One call after another through the call table, cycling through the arguments.
template <std::size_t N>
void timeCalls(benchmark::State& state, std::string_view name, const std::array<std::string, N>& args) {
  std::size_t i = 0;
  for (auto _ : state) {
    auto answer = vemo::calls::invokeCall(name, args[i++ % N]);
    benchmark::DoNotOptimize(answer);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_ParseEventTextCall(benchmark::State& state) {
  timeCalls(state, "time.parseEventText",
            argsOf(kEventTexts,
                   R"("today":"2026-02-03","defaultDay":"2026-02-03","reference":"2026-02-03T10:17:00")"));
}
BENCHMARK(BM_ParseEventTextCall);

void BM_ParseQuickAddCall(benchmark::State& state) {
  timeCalls(state, "time.parseQuickAdd", argsOf(kQuickTexts, R"("today":"2026-02-03")"));
}
BENCHMARK(BM_ParseQuickAddCall);

}  // namespace
