// Union and difference over seeded zone histories (the territory rules: each zone added is
// united into its side and the other side cut away; each zone given back rebuilds both sides),
// on our regions and on Clipper in the same run. Counters give the time per zone step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneHistory.h"

namespace {

using namespace zone_history;

std::vector<Step> HistoryFor(int zones) {
  // The map grows with the zone count so the territories stay about as crowded.
  return MakeHistory(20240 + static_cast<uint64_t>(zones), zones, 8.0f * std::sqrt(float(zones)));
}

void BM_RegionHistory(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const std::vector<Step> history = HistoryFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zonehold::M2Territory t;
    for (const Step& s : history) Replay(t, s);
    benchmark::DoNotOptimize(t.Side(true).listM2Segment().size());
  }
  state.counters["steps"] = static_cast<double>(history.size());
  state.counters["per_zone"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BM_ClipperHistory(benchmark::State& state) {
  const std::vector<Step> history = HistoryFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ClipperTerritory t;
    for (const Step& s : history) t.Apply(s);
    benchmark::DoNotOptimize(t.my.size());
  }
  state.counters["steps"] = static_cast<double>(history.size());
  state.counters["per_zone"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

BENCHMARK(BM_RegionHistory)->Arg(20)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperHistory)->Arg(20)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
