// dueReminders on a 20000-record vault (about 4000 reminders): the first call on a state finds
// the owners and sorts the entries that may fire; a scheduler tick on the same state only cuts
// that list at now.
#include "core/records/refs/refs_bench_vault.hpp"
#include "core/reminders/due_reminders.hpp"

#include <benchmark/benchmark.h>

namespace vemo {
namespace {

const StatePtr& vault() {
  static const StatePtr state = bench::generateRefsVault();
  return state;
}

void BM_DueRemindersFirstCall(benchmark::State& st) {
  const StatePtr& v = vault();
  for (auto _ : st) {
    st.PauseTiming();
    auto s = std::make_shared<const VaultState>(v->recs(), v->bodies(), v->rev());
    st.ResumeTiming();
    benchmark::DoNotOptimize(dueReminders(*s, "2026-03-12T12:00:00"));
    st.PauseTiming();
    s.reset();
    st.ResumeTiming();
  }
}
BENCHMARK(BM_DueRemindersFirstCall)->Unit(benchmark::kMillisecond);

void BM_DueRemindersTick(benchmark::State& st) {
  auto s = std::make_shared<const VaultState>(vault()->recs(), vault()->bodies(), vault()->rev());
  const auto due = dueReminders(*s, "2026-03-12T12:00:00");
  st.counters["due"] = static_cast<double>(due.size());
  for (auto _ : st) benchmark::DoNotOptimize(dueReminders(*s, "2026-03-12T12:00:00"));
}
BENCHMARK(BM_DueRemindersTick)->Unit(benchmark::kMicrosecond);

// Nothing due yet: the common tick.
void BM_DueRemindersQuietTick(benchmark::State& st) {
  auto s = std::make_shared<const VaultState>(vault()->recs(), vault()->bodies(), vault()->rev());
  dueReminders(*s, "2026-01-01T00:00:00");
  for (auto _ : st) benchmark::DoNotOptimize(dueReminders(*s, "2026-01-01T00:00:00"));
}
BENCHMARK(BM_DueRemindersQuietTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vemo
