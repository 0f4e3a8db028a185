// The opponent on the fixture map of its tests (40 × 40 nodes; the territory as discs, zones/0, or
// the zones' geometry, zones/1): the grid
// and flood of the map (target: under 10 ms); one decision step of a plan, from the frontier
// search along its path to a beacon made and tried 33 times without a place (target: under
// 50 µs); a warehouse's worst placement, 25 passes of 30 candidates none of which fits (target:
// under 2 ms).
#include <benchmark/benchmark.h>

#include "battle/board/House.h"
#include "battle/records/CardSaver.h"
#include "battle/records/HouseSaver.h"
#include "engine/tasks/TaskManager.h"
#include "tests/battle/OpponentFixture.h"

using namespace battle_test;
using namespace zonehold;

namespace {

// Disposed houses are deactivated, not freed: free them now and then outside the timing.
void FreeDisposed(benchmark::State& state, OpponentBoard& o, int& made) {
  if (++made < 200) return;
  state.PauseTiming();
  for (engine::Transform* c : o.b.enemy->transform().Children())
    if (!c->object().ActiveSelf()) c->object().Destroy();
  o.b.Step();
  made = 0;
  state.ResumeTiming();
}

void BM_GridAndFlood(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  OpponentBoard o;
  for (auto _ : state) {
    o.grid->Init_main(o.map.baseEnemy);
    benchmark::DoNotOptimize(o.grid->dict_toCode.size());
  }
  state.counters["nodes"] = static_cast<double>(o.grid->hashSet_code.size());
  state.counters["waves"] = o.grid->Waves();
}
BENCHMARK(BM_GridAndFlood)->Unit(benchmark::kMillisecond);

void BM_DecisionStep(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  OpponentBoard o(1, OpponentMap::Load(), state.range(0) != 0);
  Enemy2MM& e = o.Enemy();
  EnemyDo plan(e);
  ResMir& far = *o.spots.back();  // a spot outside the territory, its path's base end inside
  plan.resMirTARGET = &far;
  plan.Set_pathPos(far.posMir2);
  const HouseTable& beacon = o.b.houseSaver->Get_Table(TypeHouse::Beacon);
  engine::Vec2 outside{-19, -19};  // no try lands in the opponent's territory
  int made = 0;
  for (auto _ : state) {
    engine::Vec2 c;
    bool inside = o.zones->IS_pointInZona_enemy(far.posMir2);
    bool frontier = plan.GetPos_OnPath_forBuild(c);
    bool near = o.zones->IS_RadiusInSide_my(c, 3);
    benchmark::DoNotOptimize(inside && frontier && near);
    if (House* h = e.MakeHouse(beacon)) benchmark::DoNotOptimize(e.PlaceHouse(*h, outside, true));
    FreeDisposed(state, o, made);
  }
  state.counters["path"] = static_cast<double>(plan.pathPos.size());
}
BENCHMARK(BM_DecisionStep)->ArgName("zones")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WarehouseWorstCase(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  OpponentBoard o(1, OpponentMap::Load(), state.range(0) != 0);
  Enemy2MM& e = o.Enemy();
  EnemyDo plan(e);
  ResMir& far = *o.spots.back();  // outside the opponent's territory: no candidate fits
  int made = 0;
  for (auto _ : state) {
    e.MAIN_countGame_Wood = e.MAIN_countGame_Stone = 1000;
    e.dateTimeNextBuild = 0;
    engine::Task<> t = e.tasks->Start(e, plan.BuildSklad(far));  // runs to its end here
    benchmark::DoNotOptimize(t.IsDone());
    FreeDisposed(state, o, made);
  }
  state.counters["disposed"] = e.disposed;
}
BENCHMARK(BM_WarehouseWorstCase)->ArgName("zones")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
