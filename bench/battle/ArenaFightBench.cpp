// One frame of an arena fight of 9 heroes against 9 (swordsmen and archers of both sides), physics,
// tasks and tweens included (target: under 0.2 ms a frame in Release). The armies are rebuilt,
// outside the timing, whenever a side has no hero left.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/arena/ArenaTemplates.h"
#include "battle/arena/HodSub_Hero_Fight.h"
#include "battle/arena/MaterialTable.h"
#include "battle/rules/ArrowTable.h"
#include "battle/rules/AttackMM.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/tasks/TaskServices.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/pools/PoolManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/SubjectManager.h"

using namespace zonehold;

namespace {

// Builds the same row for whichever kind is asked, so the fighters differ by template and not by
// numbers. The attack values against units are copied for buildings.
StatsTable Row(TypeStats kind, float hp) {
  StatsTable t;
  t.typeStats = kind;
  t.isUnit = true;
  t.HP = hp;
  t.statsAttack_Unit.SpeedAttack = {0.8f, 1.2f};
  t.statsAttack_Unit.Damage = {6, 10};
  t.statsAttack_Build = t.statsAttack_Unit;
  return t;
}

// The order of the members matters: the runtime is built on the clock and the services on the
// runtime, and they are destroyed in reverse.
struct Fight {
  engine::ManualClock clock;
  engine::Runtime runtime{clock};
  engine::TaskServices services{runtime};
  SubjectManager* subjects = nullptr;
  std::vector<engine::Handle<engine::Object>> heroes;  // the dead free themselves

  Fight() {
    // Gravity would pull the bodies along y, the axis on which the two armies face each other.
    engine::Physics2D::Install(runtime, engine::PhysicsLayers()).SetGravity({0, 0});
    runtime.RegisterTemplate("Sword", ArenaTemplates::BuildHero,
                             nlohmann::json{{"typeStats", 201}, {"speedMove", 2}, {"radius", 0.35}});
    runtime.RegisterTemplate("Archer", ArenaTemplates::BuildHero,
                             nlohmann::json{{"typeStats", 202}, {"isArcher", true}, {"speedMove", 2}, {"radius", 0.35}});
    std::vector<StatsTable> rows;
    for (TypeStats k : kEveryTypeStats) rows.push_back(Row(k, 300));
    std::vector<ArrowTable> arrows{{TypePool::arrow1_1, 8, "\xE2\x9E\xB6", 0.5f}};
    ArrowTable::RegisterTemplates(runtime, arrows);
    // The lambda copies rows and arrows because the runtime keeps the registered scene after these
    // locals are gone.
    runtime.RegisterScene(1, "Bench", [rows, arrows](engine::Scene& s) {
      s.CreateObject("Config").AddComponent<ConfigMM>().statsTableS = rows;
      s.CreateObject("Looks").AddComponent<MaterialTable>().materials = {{"none", {}}};
      engine::Object& pool = s.CreateObject("Pool");
      pool.AddComponent<PoolManager>();
      ArrowTable::AddPrototypes(pool, arrows);
      s.CreateObject("Subjects").AddComponent<SubjectManager>();
      s.CreateObject("Attack").AddComponent<AttackMM>();
    });
    engine::Scene& s = runtime.LoadScene(1);
    // A plain pointer is enough: scene 1 stays loaded through all rebuilds, until the destructor
    // replaces it.
    subjects = s.Find("Subjects")->GetComponent<SubjectManager>();
  }
  // Switches to an empty scene while the services, runtime and clock still exist, so the battle's
  // objects are not left to the members' destruction.
  ~Fight() {
    runtime.RegisterScene(2, "Empty", [](engine::Scene&) {});
    runtime.LoadScene(2);
  }

  bool BothSides() {
    auto& list = subjects->GET_dictionary_TypeSubject_listGameSubject_all()[TypeSubject::Hero];
    bool my = false, enemy = false;
    // Each hero sets the flag of its own side; an empty list leaves both false, which also calls
    // for new armies.
    for (GameSubject* g : list.ToVector()) (g->isMy ? my : enemy) = true;
    return my && enemy;
  }

  void Armies() {
    for (auto& h : heroes)
      if (engine::Object* o = h.Get()) o->Destroy();
    heroes.clear();
    // Runs one frame between destroying the old heroes and creating the new ones.
    runtime.Step(clock, 1.0 / 60);
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < 9; ++i) {
        // Indices 0, 3 and 6 are archers, so each side has three archers in the column at x = -1.2
        // and six swordsmen.
        engine::Object& o = runtime.Instantiate(i % 3 == 0 ? "Archer" : "Sword", nullptr, runtime.ActiveScene());
        // Three columns 1.2 apart, with rows going back from the middle: i = 7 gives x = 0 and y =
        // -4 - 2 * 1.2 = -6.4 for side 0, and 6.4 for side 1.
        float x = static_cast<float>(i % 3) * 1.2f - 1.2f, y = (side == 0 ? -4.0f : 4.0f) + static_cast<float>(i / 3) * (side == 0 ? -1.2f : 1.2f);
        o.transform().SetPosition({x, y, 0});
        auto* gs = o.GetComponent<GameSubject>();
        gs->Init(side == 0);
        heroes.push_back(engine::Handle<engine::Object>(&o));
      }
    // A separate pass, so that all 18 heroes are placed and have their side before the first one
    // enters the fight.
    for (auto& h : heroes) h.Get()->GetComponent<GameSubject>()->hodSub_Controller->SwitchHod<HodSub_Hero_Fight>();
  }
};

void BM_ArenaFightFrame(benchmark::State& state) {
  Fight f;
  f.Armies();
  int fights = 1;
  for (auto _ : state) {
    f.runtime.Step(f.clock, 1.0 / 60);
    if (!f.BothSides()) {
      // The rebuild includes a runtime step of its own, which must not count as a fight frame.
      state.PauseTiming();
      f.Armies();
      ++fights;
      state.ResumeTiming();
    }
  }
  state.counters["fights"] = fights;
}
// At 1/60 s a frame, 20000 iterations are about 333 s of game time.
BENCHMARK(BM_ArenaFightFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
