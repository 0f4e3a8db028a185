// Whole headless matches of the default data (a scripted player against the opponent, frames of
// 1/60 s), timed against real time:
//   BM_WholeMatch            the sensible player on maps 3 to 8 in turn (the overall figure)
//   BM_MapMatch/map/player   seeds 501 to 506 on one map with one player kind (0 sensible,
//                            1 mirror), one line each, so that the slowest map shows
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "MatchHost.h"

using namespace match_bench;

namespace {

constexpr int kFrameCap = 72000;  // 20 game minutes: a match that has not ended by then is cut
constexpr const char* kGoal = "goal: 1000x real time or more (aim 3000x)";

struct Played {
  double frames = 0, seconds = 0;
};

// Plays one match and times its frames only, not the world's making and closing.
void PlayTimed(benchmark::State& state, PlayerKind kind, int scene, uint64_t seed, Played& played) {
  MatchHost m(kind, scene, seed);
  auto start = std::chrono::steady_clock::now();
  int n = 0;
  while (!m.Ended() && n < kFrameCap) {
    m.host->Frame();
    ++n;
  }
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetIterationTime(took);
  played.seconds += took;
  played.frames += n;
}

void Report(benchmark::State& state, const Played& played) {
  double matches = static_cast<double>(state.iterations());
  state.counters["match_ms"] = benchmark::Counter(played.seconds * 1000.0 / matches);
  state.counters["frames"] = benchmark::Counter(played.frames / matches);
  state.counters["speedup"] = benchmark::Counter(played.frames / 60.0 / played.seconds);
}

void BM_WholeMatch(benchmark::State& state) {
  uint64_t seed = 1;
  Played played;
  for (auto _ : state) {
    PlayTimed(state, PlayerKind::Sensible, 3 + static_cast<int>(seed % 6), seed, played);
    ++seed;
  }
  Report(state, played);
  state.SetLabel(kGoal);
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

void BM_MapMatch(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  const bool mirror = state.range(1) == 1;
  uint64_t seed = 501;
  Played played;
  for (auto _ : state) PlayTimed(state, mirror ? PlayerKind::Mirror : PlayerKind::Sensible, scene, seed++, played);
  Report(state, played);
  state.SetLabel(std::string(mirror ? "mirror; " : "sensible; ") + kGoal);
}
// Six iterations: seeds 501 to 506.
BENCHMARK(BM_MapMatch)
    ->ArgNames({"map", "player"})
    ->ArgsProduct({benchmark::CreateDenseRange(3, 8, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
