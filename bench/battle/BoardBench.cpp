// One frame of the build phase on a busy board (target: under 0.3 ms of logic in Release): 40
// houses (both bases, 12 warehouses, 12 towers, 14 beacons) and 60 workers walking, working and
// carrying, with the physics step, the tasks and the tweens of the frame.
#include <benchmark/benchmark.h>

#include "battle/board/HodSub_HouseMy_Sklad.h"
#include "tests/battle/BoardFixture.h"

using namespace battle_test;

namespace {

void BM_BuildPhaseFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  Board b;
  b.houses->Init();
  for (int i = 0; i < 3; ++i) {
    float x = -12.0f + 12.0f * static_cast<float>(i);
    for (bool my : {true, false}) {
      float y = my ? -5.0f : 5.0f;
      b.Spot(i % 2 ? "Res_Stone" : "Res_Wood", {x, y});
      for (float dx : {-2.0f, 2.0f})
        b.Place(my ? "HouseMy_Sklad" : "HouseEnemy_Sklad", {x + dx, y + (my ? -2.0f : 2.0f)}, my);
    }
  }
  for (int i = 0; i < 6; ++i)
    for (bool my : {true, false}) {
      float x = -15.0f + 6.0f * static_cast<float>(i);
      b.Place(my ? "HouseMy_Tower" : "HouseEnemy_Tower", {x, my ? -13.0f : 13.0f}, my);
    }
  for (int i = 0; i < 7; ++i)
    for (bool my : {true, false}) {
      float x = -18.0f + 6.0f * static_cast<float>(i);
      b.Place(my ? "HouseMy_Beacon" : "HouseEnemy_Beacon", {x, my ? -17.0f : 17.0f}, my);
    }
  b.RunUntil([&] { return b.Count(TypeSubject::Unit, true) + b.Count(TypeSubject::Unit, false) >= 60; }, 60);
  int houses = static_cast<int>(b.houses->GetListHouse_my().size() + b.houses->GetListHouse_enemy().size());
  for (auto _ : state) b.Step();
  state.counters["houses"] = houses;
  state.counters["units"] = b.Count(TypeSubject::Unit, true) + b.Count(TypeSubject::Unit, false);
}
BENCHMARK(BM_BuildPhaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
