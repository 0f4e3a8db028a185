// A whole headless match of the default data (sensible against the opponent, frames of 1/60 s),
// timed against real time; and one build frame of a crowded match: 40 houses and 60 units on the
// board, the opponent planning and a mirror player deciding.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "battle/board/House.h"
#include "battle/match/Hod_Build.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/flow/IHodManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/SubjectManager.h"

using namespace zonehold;

namespace {

struct MatchHost {
  std::string folder;
  std::unique_ptr<EngineHost> host;

  MatchHost(PlayerKind kind, int scene, uint64_t seed) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    folder = (std::filesystem::temp_directory_path() / "zonehold-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("no scratch folder");
    Options options;
    options.headless = true;
    options.dataDir = folder;
    options.player = kind;
    options.scene = scene;
    std::string error;
    host = EngineHost::Create(options, EngineHost::Mode::Headless, seed, std::nullopt, &error,
                              std::string(ZH_SOURCE_DIR) + "/data");
    if (!host) throw std::runtime_error(error);
    StartMatchRun(*host, options);
  }
  ~MatchHost() {
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  bool Ended() const { return host->control().Match().ended; }
};

void BM_WholeMatch(benchmark::State& state) {
  uint64_t seed = 1;
  double frames = 0, seconds = 0;
  for (auto _ : state) {
    MatchHost m(PlayerKind::Sensible, 3 + static_cast<int>(seed % 6), seed);
    ++seed;
    auto start = std::chrono::steady_clock::now();
    int n = 0;
    while (!m.Ended() && n < 72000) {
      m.host->Frame();
      ++n;
    }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);  // the frames only, not the world's making and closing
    seconds += took;
    frames += n;
  }
  double matches = static_cast<double>(state.iterations());
  state.counters["match_ms"] = benchmark::Counter(seconds * 1000.0 / matches);
  state.counters["frames"] = benchmark::Counter(frames / matches);
  state.counters["speedup"] = benchmark::Counter(frames / 60.0 / seconds);
  state.SetLabel("goal: 1000x real time or more (aim 3000x)");
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

// Fills the board of a match in its first build phase: houses of every kind and units of both
// sides, spread over the map, up to 40 houses and 60 units.
void Crowd(engine::Runtime& runtime) {
  engine::Scene& s = *runtime.ActiveScene();
  auto* registry = s.FindFirst<SubjectManager>();
  auto count = [&](TypeSubject kind) { return registry->GET_dictionary_TypeSubject_listGameSubject_all().at(kind).ToVector().size(); };
  const char* houses[] = {"HouseMy_Tower", "HouseEnemy_Tower", "HouseMy_Barrack", "HouseEnemy_Barrack", "HouseMy_Beacon",
                          "HouseEnemy_Beacon"};
  for (int i = 0; count(TypeSubject::House) < 40; ++i) {
    bool my = i % 2 == 0;
    engine::Object& o = runtime.Instantiate(houses[i % 6], nullptr, &s);
    o.transform().SetPosition({-12.0f + 3.0f * static_cast<float>(i % 9), (my ? -20.0f : 8.0f) + 3.0f * static_cast<float>(i / 18), 0});
    o.GetComponent<GameSubject>()->Init(my);
    House& h = *o.GetComponent<House>();
    h.SET_HodSub_House_FindBuild();
    h.SET_HodSub_House_Work();
  }
  for (int i = 0; count(TypeSubject::Unit) < 60; ++i) {
    bool my = i % 2 == 0;
    engine::Object& o = runtime.Instantiate(i % 3 == 0 ? "Unit_Worker" : "Unit_Soldat", nullptr, &s);
    o.transform().SetPosition({-10.0f + 0.7f * static_cast<float>(i % 30), my ? -6.0f : 6.0f, 0});
    o.GetComponent<GameSubject>()->Init(my);
  }
}

void BM_CrowdedBuildFrame(benchmark::State& state) {
  MatchHost m(PlayerKind::Mirror, 3, 7);
  IHodManager* hods = nullptr;
  for (int i = 0; i < 600 && !hods; ++i) {
    m.host->Frame();
    hods = m.host->runtime().ActiveScene()->container().TryResolve<IHodManager>();
    if (hods && !hods->IsCurrentHod<Hod_Build>()) hods = nullptr;
  }
  if (!hods) throw std::runtime_error("the build phase did not start");
  Crowd(m.host->runtime());
  for (auto _ : state) m.host->Frame();
  state.SetLabel("goal < 0.3 ms of logic");
}
BENCHMARK(BM_CrowdedBuildFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace

BENCHMARK_MAIN();
