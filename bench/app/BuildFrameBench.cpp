// One frame of a crowded build phase on each battle map (scenes 3 to 8, the benchmark's argument):
// 40 houses (both bases among them) and 60 units on the board, the opponent planning and a mirror
// player building for the player's side. Only the frame's logic is timed; a headless world draws
// nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "MatchHost.h"
#include "players/MatchPlayer.h"
#include "battle/match/Hod_Build.h"
#include "battle/match/TimeMM.h"
#include "battle/map/ZonaMM.h"
#include "battle/opponent/Enemy2MM.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/flow/IHodManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/SubjectManager.h"

using namespace match_bench;

namespace {

// The mirror player against the opponent, and what the benchmark reads of the scene in play
// (none while a scene loads).
struct CrowdedMatch : MatchHost {
  CrowdedMatch(int scene, uint64_t seed) : MatchHost(PlayerKind::Mirror, scene, seed) {}

  void Frame() { host->Frame(); }
  engine::Scene* Scene() { return host->runtime().ActiveScene(); }
  template <class T>
  T* Find() {
    engine::Scene* s = Scene();
    return s ? s->container().TryResolve<T>() : nullptr;
  }
  bool InBuild() {
    auto* hods = Find<IHodManager>();
    return hods && hods->IsCurrentHod<Hod_Build>();
  }
  /// Houses the mirror player placed so far.
  int MirrorPlaced() {
    auto* player = Scene() ? Scene()->FindFirst<MatchPlayer>() : nullptr;
    return player ? player->Placed() : 0;
  }
  /// Subjects of `kind` in the registry: of both sides, or of the player's (`my`) or the opponent's.
  int Count(TypeSubject kind, std::optional<bool> my = std::nullopt) {
    SubjectManager* registry = registry_.Get();  // kept between counts: finding it walks the scene
    if (!registry && Scene()) registry_ = registry = Scene()->FindFirst<SubjectManager>();
    if (!registry) return 0;
    const auto& all = registry->GET_dictionary_TypeSubject_listGameSubject_all();
    auto it = all.find(kind);
    if (it == all.end()) return 0;
    int n = 0;
    for (GameSubject* s : it->second.ToVector()) n += !my || s->isMy == *my;
    return n;
  }

 private:
  engine::Handle<SubjectManager> registry_;
};

// The crowd's size, counting both bases among the houses, and the crowd the builders make first,
// larger, so that the houses and units lost in the timed frames leave the crowd's size: a fifth
// more houses (on map 7 six of 44 fall during the timed frames) and a tenth more units.
constexpr int kHouses = 40, kUnits = 60;
constexpr int kCrowdHouses = kHouses + kHouses / 5, kCrowdUnits = kUnits + kUnits / 10;
// Game seconds the builders get to crowd the board before the timed frames.
constexpr int kCrowdFrames = 60 * 300;

void Fund(IDataMainManager& store, Enemy2MM& enemy, float wood, float stone) {
  store.SetDataMain(DataMainPeremen::countGameRes_Wood_float, wood, false);
  store.SetDataMain(DataMainPeremen::countGameRes_Stone_float, stone, false);
  enemy.MAIN_countGame_Wood = wood;
  enemy.MAIN_countGame_Stone = stone;
}

// The board is crowded by the game's own builders: the opponent's plans and the mirror player place
// every house (beacons widen their territory, warehouses stand at the spots, barracks and towers
// where their rules put them) and the warehouses and barracks make the units. They are kept in wood
// and stone, and the countdown is started again before it runs out, until the board holds the
// crowd; from then on they build from their own income. The timed frames start with a fresh
// countdown of the build phase, so the phase holds for all of them.
void BM_CrowdedBuildFrame(benchmark::State& state) {
  CrowdedMatch m(static_cast<int>(state.range(0)), 7);
  for (int i = 0; i < 600 && !m.InBuild(); ++i) m.Frame();
  auto* store = m.Find<IDataMainManager>();
  auto* enemy = m.Find<Enemy2MM>();
  auto* countdown = m.Find<TimeMM>();
  auto* zones = m.Find<ZonaMM>();
  if (!m.InBuild() || !store || !enemy || !countdown || !zones) {
    state.SkipWithError("no build phase with a countdown and an opponent");
    return;
  }
  auto crowded = [&] {
    return m.Count(TypeSubject::House) >= kCrowdHouses && m.Count(TypeSubject::Unit) >= kCrowdUnits;
  };
  int frames = 0;
  for (; frames < kCrowdFrames && m.InBuild() && !crowded(); ++frames) {
    if (frames % 60 == 0) Fund(*store, *enemy, 5000, 5000);
    if (frames % 1800 == 0) countdown->ProcessTime(Hod_Build::kDur, Hod_Build::kDurRed);
    m.Frame();
  }
  if (!m.InBuild() || !crowded()) {
    state.SkipWithError("the builders did not crowd the board in the build phase");
    return;
  }
  Fund(*store, *enemy, 0, 0);
  countdown->ProcessTime(Hod_Build::kDur, Hod_Build::kDurRed);
  m.Frame();  // the new countdown's first frame
  state.counters["houses_my"] = m.Count(TypeSubject::House, true);
  state.counters["houses_opponent"] = m.Count(TypeSubject::House, false);
  state.counters["zones_my"] = zones->CountZona(true);
  state.counters["zones_opponent"] = zones->CountZona(false);
  const int mirrorBefore = m.MirrorPlaced();
  const size_t opponentBefore = enemy->placements.size();

  int housesMin = 1 << 30, unitsMin = 1 << 30, outOfBuild = 0;
  double houses = 0, units = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    m.Frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    int h = m.Count(TypeSubject::House), u = m.Count(TypeSubject::Unit);
    housesMin = std::min(housesMin, h);
    unitsMin = std::min(unitsMin, u);
    houses += h;
    units += u;
    outOfBuild += !m.InBuild();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["houses"] = houses / n;
  state.counters["houses_min"] = housesMin;
  state.counters["units"] = units / n;
  state.counters["units_min"] = unitsMin;
  state.counters["crowding_s"] = frames / 60.0;
  state.counters["countdown_left"] = countdown->curentTime;
  // Houses placed during the timed frames, from the builders' own income.
  state.counters["mirror_placed"] = m.MirrorPlaced() - mirrorBefore;
  state.counters["opponent_placed"] = static_cast<double>(enemy->placements.size() - opponentBefore);
  if (outOfBuild) state.SkipWithError("the build phase ended during the timed frames");
  else if (housesMin < kHouses || unitsMin < kUnits) state.SkipWithError("the crowd thinned below its size");
  state.SetLabel("goal < 0.3 ms of logic");
}
BENCHMARK(BM_CrowdedBuildFrame)
    ->DenseRange(3, 8)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1800)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
