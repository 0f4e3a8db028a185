// The menu scene's costs at the phone's 540x960 with the software renderer drawing off-screen:
// loading the scene, one frame of it on the Battle tab, and building the carousel of every arena.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "battle/records/DataArenaMM.h"
#include "battle/rules/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/boot/SceneBegin_C.h"
#include "meta/ladder/M_ArenaMM.h"
#include "meta/scene/MetaScene.h"
#include "MenuHost.h"

using namespace zonehold;

namespace {

using meta_bench::MenuHost;

void BM_MenuSceneLoad(benchmark::State& state) {
  MenuHost m;
  for (auto _ : state) m.Load();
  state.SetLabel("goal < 100 ms");
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);

void BM_MenuFrame540x960(benchmark::State& state) {
  MenuHost m;
  for (auto _ : state) m.host->Frame();
  state.SetLabel("goal < 5 ms");
}
BENCHMARK(BM_MenuFrame540x960)->Unit(benchmark::kMillisecond);

// Every arena is opened first, so no row is hidden and each has its card. Init again keeps the
// cards it made before, so they are taken away between runs, untimed.
void BM_CarouselOfAllArenas(benchmark::State& state) {
  MenuHost m;
  engine::Runtime& runtime = m.host->runtime();
  M_ArenaMM* arenas = runtime.ActiveScene()->FindFirst<M_ArenaMM>();
  if (!arenas || !arenas->contentForArena.Get()) {
    state.SkipWithError("no carousel in the menu");
    return;
  }
  if (auto* store = runtime.ActiveScene()->FindFirst<DataArenaMM>())
    for (const ArenaTable& row : store->Get_arenaTableS())
      if (ArenaSave* save = store->Get_ArenaSave(row.numberArena)) save->isOpen = true;
  size_t cards = 0;
  for (auto _ : state) {
    arenas->Init(0);
    state.PauseTiming();
    cards = arenas->list_M_Arena.size();
    std::vector<engine::Object*> made;
    for (engine::Transform* ch : arenas->contentForArena.Get()->transform().Children()) made.push_back(&ch->object());
    for (engine::Object* o : made) o->Destroy();
    runtime.FlushDestroyed();
    state.ResumeTiming();
  }
  state.counters["cards"] = double(cards);
  state.SetLabel("goal < 2 ms");
}
BENCHMARK(BM_CarouselOfAllArenas)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
