// A whole headless match of the default data (sensible against the opponent, frames of 1/60 s),
// timed against real time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "MatchHost.h"

using namespace match_bench;

namespace {

void BM_WholeMatch(benchmark::State& state) {
  uint64_t seed = 1;
  double frames = 0, seconds = 0;
  for (auto _ : state) {
    MatchHost m(PlayerKind::Sensible, 3 + static_cast<int>(seed % 6), seed);
    ++seed;
    auto start = std::chrono::steady_clock::now();
    int n = 0;
    while (!m.Ended() && n < 72000) {
      m.host->Frame();
      ++n;
    }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);  // the frames only, not the world's making and closing
    seconds += took;
    frames += n;
  }
  state.counters["frames"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
  state.counters["speedup"] = benchmark::Counter(frames / 60.0 / seconds);
  state.SetLabel("goal: 1000x real time or more (aim 3000x)");
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
