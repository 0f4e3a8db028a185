// Frame dispatch cost: the runtime's Update walk over 10,000 components against a plain loop of
// virtual calls over the same components (the reference, measured in the same run), and a whole
// frame of the loop with 10,000 idle objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct Ticker : Component {
  int ticks = 0;
  Ticker() { WantCallbacks(kUpdate); }
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

struct Idle : Component {};

struct World {
  ManualClock clock;
  Runtime runtime{clock};
  std::vector<Ticker*> tickers;
  World(int updating, int idle) {
    runtime.RegisterScene(0, "Bench", [&](Scene& s) {
      for (int i = 0; i < updating; ++i) tickers.push_back(&s.CreateObject("t").AddComponent<Ticker>());
      for (int i = 0; i < idle; ++i) s.CreateObject("i").AddComponent<Idle>();
    });
    runtime.LoadScene(0);
    runtime.Step(clock, 1.0 / 60);  // start everything
  }
};

void BM_FrameDispatch10k(benchmark::State& state) {
  World w(10000, 0);
  for (auto _ : state) w.runtime.Step(w.clock, 1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameDispatch10k);

void BM_PlainVirtualLoop10k(benchmark::State& state) {
  World w(10000, 0);
  std::vector<Component*> comps(w.tickers.begin(), w.tickers.end());
  for (auto _ : state)
    for (Component* c : comps) c->Update();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PlainVirtualLoop10k);

void BM_FrameWith10kIdleObjects(benchmark::State& state) {
  World w(0, 10000);
  for (auto _ : state) w.runtime.Step(w.clock, 1.0 / 60);
}
BENCHMARK(BM_FrameWith10kIdleObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
