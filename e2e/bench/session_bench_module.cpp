// The WebAssembly module the session benchmark runs in Chromium: the page's call table plus a
// benchmark operation and two calls that generate the vault and time the engine from inside.
#include "core/operations/application_ops.hpp"
#include "core/records/engine/engine.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/vault/bench_vault.hpp"
#include "core/vault/vault_session.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>
#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace vemo {
namespace {

void registerBenchOps(OpRegistry& registry) {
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
  (void)registry.add(std::move(rename));
}
const OpModuleRegistrar benchOps(registerBenchOps);

boost::json::value generate(const boost::json::value&) {
  calls::setOutputBytes(bench::generateBenchVault());
  return boost::json::string(bench::benchItemId(10001));
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Times inside the module, without the page boundary: execOp alone on a loaded state.
boost::json::value measure(const boost::json::value&) {
  double c0 = emscripten_get_now();
  (void)readVaultDocument(calls::inputBytes());
  double checkMs = emscripten_get_now() - c0;
  double w0 = emscripten_get_now();
  (void)readVaultDocumentWhole(calls::inputBytes());
  double checkWholeMs = emscripten_get_now() - w0;
  double p0 = emscripten_get_now();
  (void)boost::json::parse(calls::inputBytes());
  double parseMs = emscripten_get_now() - p0;
  double o0 = emscripten_get_now();
  auto session = VaultSession::open(calls::inputBytes());
  double openMs = emscripten_get_now() - o0;
  if (!session) return boost::json::object{{"error", session.error().message}};
  StatePtr base = session->state();
  // The clock is coarse in a browser page: time batches and divide.
  const int runs = 200;
  double t0 = emscripten_get_now();
  for (int i = 0; i < runs; ++i) {
    OpCall call{"tx" + std::to_string(i), "bench.rename",
                boost::json::object{{"id", bench::benchItemId(10001)}, {"title", "Renamed " + std::to_string(i)}},
                "2026-03-14T09:00:00", Actor{"kalo", "mac"}};
    OpEnv env{call.at, call.actor, nullptr, applicationOps()};
    auto out = execOp(base, call, env);
    if (!out) return boost::json::object{{"error", out.error().message}};
  }
  double execMs = (emscripten_get_now() - t0) / runs;
  // The document after one edit, without the copy out of the module.
  session->prepare(OpCall{"tx", "bench.rename",
                          boost::json::object{{"id", bench::benchItemId(10001)}, {"title", "Renamed"}},
                          "2026-03-14T09:00:00", Actor{"kalo", "mac"}});
  session->commit();
  std::vector<double> serialise;
  std::size_t size = 0;
  for (int i = 0; i < 9; ++i) {
    double s0 = emscripten_get_now();
    size += session->document().size();
    serialise.push_back(emscripten_get_now() - s0);
  }
  return boost::json::object{{"parseMs", parseMs}, {"checkMs", checkMs}, {"checkWholeMs", checkWholeMs}, {"openMs", openMs}, {"execMs", execMs}, {"serialiseMs", median(serialise)}, {"bytes", size / 9}};
}

}  // namespace

VEMO_CALL("bench.generate", generate);
VEMO_CALL("bench.measure", measure);

}  // namespace vemo
