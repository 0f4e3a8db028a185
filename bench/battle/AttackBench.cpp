// The combat service's hot path: 10,000 resolved blows (record choice from the stat rows, the
// damage draw, the hit) between 100 soldiers and 100 targets of mixed kinds (target: under 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/rules/AttackMM.h"
#include "battle/rules/ConfigMM.h"
#include "battle/rules/IFighter.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/TaskServices.h"
#include "framework/pools/PoolManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/LogicSubject.h"
#include "framework/subjects/SubjectManager.h"

using namespace zonehold;

namespace {

// A combatant for either side that reports the kind the setup gave it and never dies. Its health
// is so large that, as a float, taking off a blow of 15 leaves it unchanged, so no fighter wears
// down however long the run lasts.
struct Fighter : LogicSubject, IFighter {
  TypeStats kind = TypeStats::not_;
  float hp = 1e30f;
  TypeStats Get_typeStats() const override { return kind; }
  bool IsDie() const override { return false; }
  void MinusHealth(float damage) override { hp -= damage; }
};

StatsTable Row(TypeStats kind, bool isUnit) {
  StatsTable t;
  t.typeStats = kind;
  t.isUnit = isUnit;
  t.statsAttack_Unit.SpeedAttack = {0.8f, 1.2f};
  t.statsAttack_Unit.Damage = {6, 10};
  t.statsAttack_Build.SpeedAttack = {0.8f, 1.2f};
  t.statsAttack_Build.Damage = {10, 15};
  return t;
}

void BM_ResolvedAttacks(benchmark::State& state) {
  engine::ManualClock clock;
  engine::Runtime runtime(clock);
  engine::TaskServices services(runtime);
  std::vector<StatsTable> rows;
  // Kinds numbered 100 to 200 inclusive get isUnit false, those below or above that range true.
  for (TypeStats k : kEveryTypeStats) rows.push_back(Row(k, static_cast<int>(k) < 100 || static_cast<int>(k) > 200));
  // The exception copies the row's own building stats, so an exception list is present while the
  // numbers in it stay the same as without one.
  rows[1].ListExceptionStatsAttack = {{TypeStats::House_tower, rows[1].statsAttack_Build}};
  runtime.RegisterScene(1, "Bench", [rows](engine::Scene& s) {
    s.CreateObject("Config").AddComponent<ConfigMM>().statsTableS = rows;
    s.CreateObject("Pool").AddComponent<PoolManager>();
    s.CreateObject("Attack").AddComponent<AttackMM>();
    s.CreateObject("Subjects").AddComponent<SubjectManager>();
  });
  engine::Scene& scene = runtime.LoadScene(1);
  AttackMM& attack = *scene.Find("Attack")->GetComponent<AttackMM>();
  const TypeStats targets[] = {TypeStats::Unit_Sword, TypeStats::Unit_Worker, TypeStats::House_base,
                               TypeStats::House_sklad, TypeStats::House_tower};
  std::vector<GameSubject*> from, to;
  for (int i = 0; i < 100; ++i) {
    for (int side = 0; side < 2; ++side) {
      engine::Object& o = scene.CreateObject("f");
      auto& gs = o.AddComponent<GameSubject>();
      auto& f = o.AddComponent<Fighter>();
      // Attackers are all swordsmen; targets cycle through the five kinds, 20 of each. Pair 7, for
      // example, gets targets[2], a House_base.
      f.kind = side == 0 ? TypeStats::Unit_Sword : targets[i % 5];
      gs.typeSubject = static_cast<int>(f.kind) < 100 ? TypeSubject::Unit : TypeSubject::House;
      gs.logicSubject = &f;
      (side == 0 ? from : to).push_back(&gs);
    }
  }
  float pause = 0;
  for (auto _ : state) {
    // 7 shares no factor with 100, so each run of 100 blows visits every target once, in a
    // scattered order. The pairs are fixed: attacker 3 meets target 21, a worker, 100 times per
    // iteration. Summing the pauses keeps the results in use.
    for (int n = 0; n < 10000; ++n) pause += attack.PehotaUnitAttackSubject(*from[n % 100], *to[(n * 7) % 100]).SpeedAttack.x;
    benchmark::DoNotOptimize(pause);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ResolvedAttacks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
