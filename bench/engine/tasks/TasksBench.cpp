// Per-frame cost of tweens and waiting tasks, against an empty frame of the same runtime measured
// in the same run (the reference):
//   BM_EmptyFrame            the frame loop with the task services and nothing to do
//   BM_Tweens10k/0           10,000 endless local moves of 10,000 objects' transforms
//   BM_Tweens10k/1           10,000 endless float tweens through a getter and a setter
//   BM_TasksWaiting10k       10,000 tasks waiting on (long) delays
//   BM_TaskStartFinish       one task started, one frame waited, finished (per iteration)
//   BM_FreeObjects/N/1       100 objects made and freed a frame while N (paused) tweens and N
//                            waiting tasks belong to another owner
//   BM_FreeObjects/N/0       the same frames without the objects (the reference): the frame's own
//                            walk over the waits and the tweens, which does not depend on freeing
// Freeing is to cost nothing more with other owners' work around: /10000/1 less /10000/0 no more
// than /0/1 less /0/0. (Against BM_TasksWaiting10k alone the difference also holds the walk over
// the paused tweens, and the cache misses of walking both at once.) The walks are bound by memory:
// run with --benchmark_enable_random_interleaving=true on a busy machine.
// Targets: tweens under 1 ms a frame, waiting tasks under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/tasks/TaskServices.h"

using namespace engine;

namespace {

struct World {
  ManualClock clock;
  Runtime runtime{clock};
  TaskServices services{runtime};
  Scene* scene = nullptr;
  World() {
    runtime.RegisterScene(0, "Bench", [](Scene&) {});
    scene = &runtime.LoadScene(0);
  }
  void Step() { runtime.Step(clock, 1.0 / 60); }
};

void BM_EmptyFrame(benchmark::State& state) {
  World w;
  for (auto _ : state) w.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_Tweens10k(benchmark::State& state) {
  World w;
  TweenManager& tweens = w.services.tweens();
  tweens.SetCapacity(10000, 0);
  std::vector<float> values(10000);
  Object& owner = w.scene->CreateObject("Owner");
  for (int i = 0; i < 10000; ++i) {
    if (state.range(0) == 0) {
      Object& o = w.scene->CreateObject("t");
      tweens.MoveLocal(o.transform(), {float(i % 100), 1, 0}, 1.0f + (i % 7) * 0.1f).SetLoops(-1, LoopType::Yoyo);
    } else {
      float* v = &values[i];
      tweens.To(owner, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + (i % 7) * 0.1f)
          .SetLoops(-1, LoopType::Yoyo)
          .SetEase(Ease::InOutCubic);
    }
  }
  w.Step();
  for (auto _ : state) w.Step();
  if (tweens.ActiveCount() != 10000) state.SkipWithError("tweens died");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Tweens10k)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

Task<> Wait(double s) { co_await Delay(s); }

void BM_TasksWaiting10k(benchmark::State& state) {
  World w;
  Object& owner = w.scene->CreateObject("Owner");
  for (int i = 0; i < 10000; ++i) w.services.tasks().Forget(owner, Wait(1e9));
  w.Step();
  for (auto _ : state) w.Step();
  if (w.services.tasks().WaitingCount() != 10000) state.SkipWithError("tasks ended");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TasksWaiting10k)->Unit(benchmark::kMicrosecond);

Task<> OneFrame() { co_await NextFrame(); }

void BM_TaskStartFinish(benchmark::State& state) {
  World w;
  Object& owner = w.scene->CreateObject("Owner");
  TaskManager& tasks = w.services.tasks();
  for (auto _ : state) {
    tasks.Forget(owner, OneFrame());
    w.Step();
  }
}
BENCHMARK(BM_TaskStartFinish)->Unit(benchmark::kMicrosecond);

void BM_FreeObjects(benchmark::State& state) {
  World w;
  Object& owner = w.scene->CreateObject("Owner");
  std::vector<float> values(state.range(0));
  for (int i = 0; i < state.range(0); ++i) {
    float* v = &values[i];
    w.services.tweens().To(owner, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f).Pause();
    w.services.tasks().Forget(owner, Wait(1e9));
  }
  w.Step();
  std::vector<Object*> made(state.range(1) ? 100 : 0);
  for (auto _ : state) {
    for (auto& o : made) o = &w.scene->CreateObject("dies");
    for (auto* o : made) o->Destroy();
    w.Step();
  }
}
BENCHMARK(BM_FreeObjects)->ArgsProduct({{0, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
