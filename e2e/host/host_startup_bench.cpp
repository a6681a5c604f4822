// Host start to first paint: from starting the process to the page's first animation frame
// (load finished, then one requestAnimationFrame round trip), with a fresh process each time.
// Needs a display: run it through run_host_tests.sh --bench.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

extern char** environ;

namespace {

std::string firstPaintProgram;

void BM_HostStartToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("pipe failed");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {firstPaintProgram.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    ssize_t n = 0;
    while (spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      if (text.find("painted") != std::string::npos) break;
    }
    state.PauseTiming();
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    state.ResumeTiming();
    if (spawned != 0 || text.find("painted") == std::string::npos) {
      state.SkipWithError("the host did not paint");
      return;
    }
  }
}
BENCHMARK(BM_HostStartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <vemo_host_first_paint> [benchmark flags]\n", argv[0]);
    return 2;
  }
  firstPaintProgram = argv[1];
  argv[1] = argv[0];
  ++argv;
  --argc;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
