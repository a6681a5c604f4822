// The whole-buffer reader against Boost's resumable parser, on the bench vault (20000 records),
// with a handler that only counts: the cost of reading alone, without the record checks. Natively
// the two are about even (Boost scans strings with SSE2); in WebAssembly, which the page runs,
// the reader takes about two thirds of the time.
#include "core/json/json_events.hpp"
#include "core/vault/bench_vault.hpp"

#include <benchmark/benchmark.h>
#include <boost/json/basic_parser_impl.hpp>

namespace vemo {
namespace {

struct CountingHandler {
  static constexpr std::size_t max_object_size = std::size_t(-1);
  static constexpr std::size_t max_array_size = std::size_t(-1);
  static constexpr std::size_t max_key_size = std::size_t(-1);
  static constexpr std::size_t max_string_size = std::size_t(-1);
  std::size_t events = 0;
  using View = boost::json::string_view;
  using Error = boost::system::error_code;
  bool count() { return ++events != 0; }
  bool on_document_begin(Error&) { return true; }
  bool on_document_end(Error&) { return true; }
  bool on_object_begin(Error&) { return count(); }
  bool on_object_end(std::size_t, Error&) { return true; }
  bool on_array_begin(Error&) { return count(); }
  bool on_array_end(std::size_t, Error&) { return true; }
  bool on_key_part(View, std::size_t, Error&) { return true; }
  bool on_key(View, std::size_t, Error&) { return count(); }
  bool on_string_part(View, std::size_t, Error&) { return true; }
  bool on_string(View, std::size_t, Error&) { return count(); }
  bool on_number_part(View, Error&) { return true; }
  bool on_int64(std::int64_t, View, Error&) { return count(); }
  bool on_uint64(std::uint64_t, View, Error&) { return count(); }
  bool on_double(double, View, Error&) { return count(); }
  bool on_bool(bool, Error&) { return count(); }
  bool on_null(Error&) { return count(); }
  bool on_comment_part(View, Error&) { return true; }
  bool on_comment(View, Error&) { return true; }
  bool on_inexact_number() { return count(); }
};

const std::string& document() {
  static const std::string doc = bench::generateBenchVault();
  return doc;
}

void BM_ReadJsonEvents(benchmark::State& state) {
  for (auto _ : state) {
    CountingHandler h;
    if (!readJsonEvents(document(), h, 64)) state.SkipWithError("the reader gave up");
    benchmark::DoNotOptimize(h.events);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_ReadJsonEvents)->Unit(benchmark::kMillisecond);

void BM_BoostBasicParser(benchmark::State& state) {
  for (auto _ : state) {
    boost::json::basic_parser<CountingHandler> parser(boost::json::parse_options{});
    boost::system::error_code ec;
    parser.write_some(false, document().data(), document().size(), ec);
    if (ec) state.SkipWithError("Boost refused the document");
    benchmark::DoNotOptimize(parser.handler().events);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_BoostBasicParser)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vemo
