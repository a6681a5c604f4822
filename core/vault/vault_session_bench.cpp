// The session at the vault's limits: 20000 records, about 5 MiB.
//
// Floors measured in the same run: parsing and serialising the same document with Boost.JSON.
// Goals: loading within 1.5 × the parse floor; one operation that edits one record under 1 ms,
// whatever the vault's size; the document after a one-record change within 0.25 × the
// serialise floor (untouched records copy their stored text).
#include "core/records/engine/engine.hpp"
#include "core/vault/bench_vault.hpp"
#include "core/vault/vault_session.hpp"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>

namespace vemo {
namespace {

const std::string& benchDocument() {
  static const std::string doc = bench::generateBenchVault();
  return doc;
}

OpRegistry benchOps() {
  OpRegistry r;
  registerEngineOps(r);
  OpDef rename;
  rename.name = "bench.rename";
  rename.label = "Rename";
  rename.undoable = true;
  rename.roles = {"web", "cli"};
  rename.exec = [](ExecContext& ctx, const boost::json::object& args) -> ExecResult {
    auto done = ctx.patch(args.at("id").as_string(), FieldEdit().put("title", args.at("title")));
    if (!done) return done.error();
    return std::optional<OpOutcome>();
  };
  (void)r.add(std::move(rename));
  return r;
}

OpCall renameCall(int n) {
  boost::json::object args{{"id", bench::benchItemId(10001)}, {"title", "Renamed " + std::to_string(n)}};
  return OpCall{"tx" + std::to_string(n), "bench.rename", std::move(args), "2026-03-14T09:00:00", Actor{"kalo", "mac"}};
}

void BM_ParseFloor(benchmark::State& state) {
  const std::string& doc = benchDocument();
  for (auto _ : state) benchmark::DoNotOptimize(boost::json::parse(doc));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ParseFloor)->Unit(benchmark::kMillisecond);

void BM_SerialiseFloor(benchmark::State& state) {
  boost::json::value parsed = boost::json::parse(benchDocument());
  for (auto _ : state) benchmark::DoNotOptimize(boost::json::serialize(parsed));
}
BENCHMARK(BM_SerialiseFloor)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  const std::string& doc = benchDocument();
  for (auto _ : state) benchmark::DoNotOptimize(VaultSession::open(doc));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_ExecOneRecordEdit(benchmark::State& state) {
  auto session = VaultSession::open(benchDocument());
  OpRegistry ops = benchOps();
  StatePtr base = session->state();
  int n = 0;
  for (auto _ : state) {
    OpCall call = renameCall(++n);
    OpEnv env{call.at, call.actor, nullptr, ops};
    benchmark::DoNotOptimize(execOp(base, call, env));
  }
}
BENCHMARK(BM_ExecOneRecordEdit)->Unit(benchmark::kMicrosecond);

void BM_DocumentAfterOneRecordEdit(benchmark::State& state) {
  auto session = VaultSession::open(benchDocument());
  OpRegistry ops = benchOps();
  session->document();  // the load's first write also produces the activity text once
  session->prepare(renameCall(0), false, &ops);
  session->commit();
  for (auto _ : state) benchmark::DoNotOptimize(session->document());
}
BENCHMARK(BM_DocumentAfterOneRecordEdit)->Unit(benchmark::kMillisecond);

void BM_PrepareAndCommit(benchmark::State& state) {
  auto session = VaultSession::open(benchDocument());
  OpRegistry ops = benchOps();
  int n = 0;
  for (auto _ : state) {
    session->prepare(renameCall(++n), false, &ops);
    session->commit();
  }
}
BENCHMARK(BM_PrepareAndCommit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vemo

#include "core/records/document/vault_document.hpp"
#include "core/vault/envelope_document.hpp"

namespace vemo {
namespace {

// The document check alone (one pass over the bytes, every record's schema, locating record
// texts): the part of loading that is not the state's.
void BM_ReadDocument(benchmark::State& state) {
  const std::string& doc = benchDocument();
  for (auto _ : state) benchmark::DoNotOptimize(readVaultDocument(doc));
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

// The same through the whole-value reading, which answers whenever the pass does not vouch.
void BM_ReadDocumentWhole(benchmark::State& state) {
  const std::string& doc = benchDocument();
  for (auto _ : state) benchmark::DoNotOptimize(readVaultDocumentWhole(doc));
}
BENCHMARK(BM_ReadDocumentWhole)->Unit(benchmark::kMillisecond);

// The check the page runs on a decrypted vault, and on a document the session did not prepare.
void BM_SealCheck(benchmark::State& state) {
  const std::string& doc = benchDocument();
  for (auto _ : state) benchmark::DoNotOptimize(checkVaultDocument(doc, "calendar"));
}
BENCHMARK(BM_SealCheck)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vemo
