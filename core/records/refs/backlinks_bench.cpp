// backlinksOf on a 20000-record vault: the first call on a state builds the reference index
// and the link graph; later calls on the same state read them.
#include "core/records/refs/backlinks.hpp"
#include "core/records/refs/refs.hpp"
#include "core/records/refs/refs_bench_vault.hpp"

#include <benchmark/benchmark.h>

namespace vemo {
namespace {

const StatePtr& vault() {
  static const StatePtr state = bench::generateRefsVault();
  return state;
}

// A fresh state sharing every record and body: its caches start empty.
StatePtr freshCopy() {
  const StatePtr& v = vault();
  return std::make_shared<const VaultState>(v->recs(), v->bodies(), v->rev());
}

void BM_BacklinksFirstCall(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    StatePtr s = freshCopy();
    st.ResumeTiming();
    benchmark::DoNotOptimize(backlinksOf(*s, "person:p7"));
    st.PauseTiming();
    s.reset();
    st.ResumeTiming();
  }
}
BENCHMARK(BM_BacklinksFirstCall)->Unit(benchmark::kMillisecond);

void BM_BacklinksRepeated(benchmark::State& st) {
  StatePtr s = freshCopy();
  backlinksOf(*s, "person:p0");
  std::size_t i = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(backlinksOf(*s, "person:p" + std::to_string(i++ % 200)));
  }
}
BENCHMARK(BM_BacklinksRepeated)->Unit(benchmark::kMicrosecond);

void BM_FindRefsNote(benchmark::State& st) {
  const std::string text = *vault()->body("item:i0");
  for (auto _ : st) benchmark::DoNotOptimize(findRefs(text));
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_FindRefsNote);

}  // namespace
}  // namespace vemo
