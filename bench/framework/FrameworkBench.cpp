// The framework's hot paths, each beside a plain reference loop measured in the same run:
//   - the nearest in-play search over 500 subjects (target: under 5 us), against a loop over a
//     vector of the same positions;
//   - one frame's dispatch (update and late walks) through a three-state stack with 1,000
//     observers (target: under 20 us), against a loop of the same virtual calls.
// Each reports the heap allocations it made per iteration (target: none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tasks/TaskServices.h"
#include "framework/subjects/GameSubject.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/subjects/LogicSubject.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/subjects/SubjectManager.h"

namespace {
std::atomic<long> g_allocs{0};
}  // namespace

// Counting replacements of the global allocation functions (malloc and free on both sides).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace zonehold;
using engine::Vec2;

namespace {

struct InPlay : HodSub {
  bool isFirst() const override { return true; }
  bool IsGame() const override { return true; }
  void Enter() override {}
  void Exit() override {}
  void Dispose() override {}
  void Process_Pause() override {}
  void Process_Play() override {}
};

// A deterministic scatter over a 100 x 100 board.
Vec2 Spot(int i) { return {float((i * 37) % 100), float((i * 61 + 13) % 100)}; }

struct Board {
  engine::ManualClock clock;
  engine::Runtime runtime{clock};
  engine::TaskServices services{runtime};  // subjects turn with the world's tweens
  SubjectManager* registry = nullptr;
  explicit Board(int count) {
    runtime.RegisterScene(0, "Board", [&](engine::Scene& s) {
      engine::Object& root = s.CreateObject("Board");
      registry = &root.AddComponent<SubjectManager>();
      for (int i = 0; i < count; ++i) {
        engine::Object& o = s.CreateObject("s", &root);
        o.transform().SetLocalPosition({Spot(i).x, Spot(i).y, 0});
        auto& g = o.AddComponent<GameSubject>();
        // Mostly units and houses of both sides, as a battle has them.
        g.typeSubject = i % 3 == 0 ? TypeSubject::House : TypeSubject::Unit;
        g.isMy = i % 2 == 0;
        g.isInitAwake = true;
        o.AddComponent<LogicSubject>();
        o.AddComponent<HodSub_Controller>();
        o.AddComponent<InPlay>();
      }
    });
    runtime.LoadScene(0);
  }
};

void BM_NearestSearch500(benchmark::State& state) {
  Board b(500);
  int q = 0;
  long before = g_allocs.load();
  for (auto _ : state) {
    GameSubject* found = nullptr;
    // Every kind on the opponent's side, anywhere on the board: the whole side is visited.
    bool ok = b.registry->FindCloseUnit_Battle(found, Spot(q++), false, TypeSubject::Unit | TypeSubject::House, 1e9f);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(found);
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(double(g_allocs.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NearestSearch500);

void BM_NearestReferenceLoop500(benchmark::State& state) {
  std::vector<Vec2> pos;
  for (int i = 0; i < 500; ++i)
    if (i % 2 == 1) pos.push_back(Spot(i));
  int q = 0;
  for (auto _ : state) {
    Vec2 p = Spot(q++);
    float best = 1e9f;
    int at = -1;
    for (size_t i = 0; i < pos.size(); ++i) {
      float dx = p.x - pos[i].x, dy = p.y - pos[i].y;
      float d = dx * dx + dy * dy;
      if (d < best) best = d, at = int(i);
    }
    benchmark::DoNotOptimize(at);
  }
}
BENCHMARK(BM_NearestReferenceLoop500);

struct Ticker : IOnUpdate, IOnUpdateDuringPause {
  int ticks = 0;
  void Do(float) override { benchmark::DoNotOptimize(++ticks); }
};
struct LateTicker : IOnLateUpdate {
  int ticks = 0;
  void Do(float) override { benchmark::DoNotOptimize(++ticks); }
};

struct Stack {
  engine::ManualClock clock;
  engine::Runtime runtime{clock};
  SceneStateManager* manager = nullptr;
  std::vector<Ticker> tickers = std::vector<Ticker>(1000);
  std::vector<LateTicker> late = std::vector<LateTicker>(3);
  ObserverHandleManager subs;
  Stack() {
    std::vector<SceneState*> states;
    runtime.RegisterScene(0, "Stack", [&](engine::Scene& s) {
      engine::Object& root = s.CreateObject("Root");
      manager = &root.AddComponent<SceneStateManager>();
      for (int i = 0; i < 3; ++i) {
        engine::Object& o = s.CreateObject("state", &root);
        o.CreateContainer();
        SceneState& st = o.AddComponent<SceneState>();
        st.updateParentState = true;  // every state walked: the full cost
        manager->InitialStates.emplace_back(st);
        states.push_back(&st);
      }
    });
    runtime.LoadScene(0);
    runtime.Step(clock, 0.001);  // push the initial states
    for (int i = 0; i < 1000; ++i) subs.Observe<IOnUpdate>(states[i % 3]->OnUpdate(), tickers[i]);
    for (int i = 0; i < 3; ++i) subs.Observe<IOnLateUpdate>(states[i]->OnLateUpdate(), late[i]);
    manager->DispatchUpdate(0.001f);  // grow the snapshots once
    manager->DispatchLateUpdate(0.001f);
  }
};

void BM_Dispatch3States1000Observers(benchmark::State& state) {
  Stack s;
  long before = g_allocs.load();
  for (auto _ : state) {
    s.manager->DispatchUpdate(1.0f / 60);
    s.manager->DispatchLateUpdate(1.0f / 60);
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(double(g_allocs.load() - before), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Dispatch3States1000Observers)->Unit(benchmark::kMicrosecond);

void BM_DispatchReferenceLoop1000(benchmark::State& state) {
  std::vector<Ticker> tickers(1000);
  std::vector<IOnUpdate*> obs;
  for (auto& t : tickers) obs.push_back(&t);
  for (auto _ : state)
    for (IOnUpdate* o : obs) o->Do(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DispatchReferenceLoop1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
