// Union and difference over seeded zone histories (the territory rules: each zone added is
// united into its side and the other side cut away; each zone given back rebuilds both sides),
// on our regions and on Clipper in the same run, interleaved (each ours/Clipper pair of one
// history registered one after the other). Families: spread and crowded centres, each with adds
// only and with removals, at 20, 50, 200 and 1000 zones, over several seeds. Counters give the
// time per zone. The history of a thousand crowded zones kept in tests/geometry/histories is
// measured whole and by its costliest step: the zone given back at step 1150, which both sides
// are rebuilt for from their zones (giving it back in place does not close by itself there).
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneFamilies.h"

namespace {

using namespace zone_history;

struct History {
  std::vector<Step> steps;
  int zones;
};

void SetCounters(benchmark::State& state, const History& h) {
  state.counters["steps"] = static_cast<double>(h.steps.size());
  state.counters["per_zone"] =
      benchmark::Counter(static_cast<double>(h.zones),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Ours(benchmark::State& state, const History& h) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  for (auto _ : state) {
    zonehold::M2Territory t;
    for (const Step& s : h.steps) Replay(t, s);
    benchmark::DoNotOptimize(t.Side(true).listM2Segment().size());
  }
  SetCounters(state, h);
}

void Clipper(benchmark::State& state, const History& h) {
  for (auto _ : state) {
    ClipperTerritory t;
    for (const Step& s : h.steps) t.Apply(s);
    benchmark::DoNotOptimize(t.my.size());
  }
  SetCounters(state, h);
}

// The benchmark's first history, kept as it was so earlier figures compare: one crowded seed per size.
History Classic(int zones) {
  return {MakeHistory(20240 + static_cast<uint64_t>(zones), zones, 8.0f * std::sqrt(float(zones))), zones};
}

const std::vector<Step>& CrowdHistory() {
  static const std::vector<Step> steps =
      LoadHistory(std::string(ZH_SOURCE_DIR) + "/tests/geometry/histories/territory-crowd-1000.txt");
  return steps;
}

void CrowdWhole(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  for (auto _ : state) {
    zonehold::M2Territory t;
    for (const Step& s : CrowdHistory()) Replay(t, s);
    benchmark::DoNotOptimize(t.Side(true).listM2Segment().size());
  }
}

// One step of the history, the territory brought to it (untimed) before each run.
void CrowdStep(benchmark::State& state, size_t step) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const std::vector<Step>& steps = CrowdHistory();
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<zonehold::M2Territory>();
    for (size_t i = 0; i < step; ++i) Replay(*t, steps[i]);
    state.ResumeTiming();
    Replay(*t, steps[step]);
    benchmark::DoNotOptimize(t->Side(true).listM2Segment().size());
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
}

int Register() {
  benchmark::RegisterBenchmark("Ours/crowd-file/1000", CrowdWhole)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("Ours/crowd-file/step1150", [](benchmark::State& s) { CrowdStep(s, 1150); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  const int sizes[] = {20, 50, 200, 1000};
  for (const int zones : sizes) {
    const std::string n = std::to_string(zones);
    static std::deque<History> kept;  // registered benchmarks point at its entries
    kept.push_back(Classic(zones));
    const History* classic = &kept.back();
    benchmark::RegisterBenchmark(("Ours/classic/" + n).c_str(), [classic](benchmark::State& s) { Ours(s, *classic); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Clipper/classic/" + n).c_str(),
                                 [classic](benchmark::State& s) { Clipper(s, *classic); })
        ->Unit(benchmark::kMillisecond);
    const int seeds = zones >= 1000 ? 1 : 3;
    for (const Family f : {Family::Spread, Family::Crowded}) {
      for (const int removeEvery : {0, 3}) {
        for (int seed = 1; seed <= seeds; ++seed) {
          kept.push_back({MakeFamily(f, static_cast<uint64_t>(seed), zones, removeEvery), zones});
          const History* h = &kept.back();
          const std::string name = std::string(NameOf(f)) + (removeEvery ? "+removals" : "") + "/seed" +
                                   std::to_string(seed) + "/" + n;
          benchmark::RegisterBenchmark(("Ours/" + name).c_str(), [h](benchmark::State& s) { Ours(s, *h); })
              ->Unit(benchmark::kMillisecond);
          benchmark::RegisterBenchmark(("Clipper/" + name).c_str(), [h](benchmark::State& s) { Clipper(s, *h); })
              ->Unit(benchmark::kMillisecond);
        }
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
