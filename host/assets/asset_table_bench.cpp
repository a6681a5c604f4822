// Serving one file from the packed table: the lookup alone, and lookup plus decompression of
// the largest file. Counters give the table's packed and plain sizes. Runs on the real page
// when it is built, else on the test fixture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/assets/asset_table.hpp"

#if VEMO_BENCH_PAGE_ASSETS
namespace {
const vemo::host::AssetTable& benchTable() { return vemo::host::pageAssets(); }
}  // namespace
#else
#include "host/assets/testdata/fixture_assets.hpp"
namespace {
const vemo::host::AssetTable& benchTable() { return vemo::host::fixtureAssets(); }
}  // namespace
#endif

namespace {

using vemo::host::Asset;

const Asset& largest() {
  const auto all = benchTable().all();
  return *std::max_element(all.begin(), all.end(), [](const Asset& a, const Asset& b) {
    return a.plainSize < b.plainSize;
  });
}

void sizeCounters(benchmark::State& state) {
  const auto& table = benchTable();
  state.counters["files"] = static_cast<double>(table.all().size());
  state.counters["packed_bytes"] = static_cast<double>(table.compressedBytes());
  state.counters["plain_bytes"] = static_cast<double>(table.plainBytes());
  state.counters["packed_ratio"] =
      static_cast<double>(table.compressedBytes()) / static_cast<double>(table.plainBytes());
}

// Every path in turn, so the branch predictor cannot learn one slot.
void BM_FindEveryPath(benchmark::State& state) {
  std::vector<std::string> paths;
  for (const Asset& asset : benchTable().all()) paths.emplace_back(asset.path);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(benchTable().find(paths[i]));
    if (++i == paths.size()) i = 0;
  }
  sizeCounters(state);
}
BENCHMARK(BM_FindEveryPath);

void BM_FindMissingPath(benchmark::State& state) {
  const std::string missing = "/assets/not-packed-AbCd1234.js";
  for (auto _ : state) benchmark::DoNotOptimize(benchTable().find(missing));
}
BENCHMARK(BM_FindMissingPath);

void BM_ServeLargest(benchmark::State& state) {
  const Asset& asset = largest();
  const std::string path(asset.path);
  for (auto _ : state) {
    const Asset* found = benchTable().find(path);
    auto plain = vemo::host::decompress(*found);
    benchmark::DoNotOptimize(plain);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * asset.plainSize));
  state.SetLabel(path);
  state.counters["packed_bytes"] = static_cast<double>(asset.compressed.size());
  state.counters["plain_bytes"] = static_cast<double>(asset.plainSize);
}
BENCHMARK(BM_ServeLargest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
