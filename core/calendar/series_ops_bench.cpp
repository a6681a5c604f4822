// event.series.create of 366 daily occurrences with a reminder each, in one call on a new vault
// and on a vault of 20000 records (every occurrence's creation checks its identity against the
// whole vault). The floor is a call that creates one event.
#include "core/records/engine/engine.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/vault/bench_vault.hpp"
#include "core/vault/vault_session.hpp"
#include "core/operations/application_ops.hpp"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>

namespace vemo {
namespace {

constexpr const char* kSeries =
    R"({"id":"item:s","fields":{"title":"Pills","start":"2026-02-03T08:00","end":"2026-02-03T08:15"},)"
    R"("rule":{"frequency":"daily","interval":1,"until":"2027-02-03"},"offsets":[-5]})";
constexpr const char* kOne =
    R"({"id":"item:s","fields":{"title":"Pills","start":"2026-02-03T08:00","end":"2026-02-03T08:15"}})";

StatePtr stateOf(std::size_t records) {
  auto session = records == 0 ? VaultSession::openNew() : *VaultSession::open(bench::generateBenchVault(records));
  return session.state();
}

void run(benchmark::State& st, const char* op, const char* args, std::size_t records) {
  const StatePtr base = stateOf(records);
  const OpCall call{"tx", op, boost::json::parse(args), "2026-02-02T09:00:00", Actor{"kalo", "mac"}};
  const OpEnv env{call.at, call.actor, [](std::string_view) -> const OpResult* { return nullptr; },
                    applicationOps()};
  for (auto _ : st) {
    auto out = execOp(base, call, env);
    if (!out) st.SkipWithError(out.error().message.c_str());
    benchmark::DoNotOptimize(out);
  }
}

void BM_FloorCreateOneEvent(benchmark::State& st) { run(st, "event.create", kOne, 0); }
BENCHMARK(BM_FloorCreateOneEvent)->Unit(benchmark::kMicrosecond);

void BM_SeriesCreate366(benchmark::State& st) { run(st, "event.series.create", kSeries, 0); }
BENCHMARK(BM_SeriesCreate366)->Unit(benchmark::kMillisecond);

void BM_SeriesCreate366In20000Records(benchmark::State& st) { run(st, "event.series.create", kSeries, 20000); }
BENCHMARK(BM_SeriesCreate366In20000Records)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vemo
