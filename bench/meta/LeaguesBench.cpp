// The leaderboard's costs on the game's own data: drawing a board of a high league (674 handles,
// 200 to 299 bots, the sort; the save apart), building the ranks window's 300 rows, and a menu
// frame with the ranks window open, at 540x960 drawn off-screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "battle/rules/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/windows/WindManager.h"
#include "meta/boot/SceneBegin_C.h"
#include "meta/ladder/DataLigaMM.h"
#include "meta/ladder/M_WindRanks.h"
#include "meta/menu/MetaScene.h"

using namespace zonehold;

namespace {

struct RanksHost {
  std::string folder;
  std::unique_ptr<EngineHost> host;
  DataLigaMM* leagues = nullptr;
  M_WindRanks* ranks = nullptr;

  RanksHost() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    folder = (std::filesystem::temp_directory_path() / "zonehold-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("no scratch folder");
    Options options;
    options.dataDir = folder;
    options.screenshot = folder + "/unused.png";
    std::string error;
    host = EngineHost::Create(options, EngineHost::Mode::Screenshot, 1, std::nullopt, &error,
                              std::string(ZH_SOURCE_DIR) + "/data");
    if (!host) throw std::runtime_error(error);
    engine::Runtime& runtime = host->runtime();
    RegisterGame(runtime);
    ConfigManager::PROGRAM_isInit(runtime) = true;
    runtime.LoadScene(kMetaScene);
    WriteBootMatchValues(runtime.projectContainer().Resolve<IDataMainManager>());
    for (int i = 0; i < 12; ++i) host->Frame();  // past the ranks window's first build
    leagues = runtime.ActiveScene()->FindFirst<DataLigaMM>();
    ranks = runtime.ActiveScene()->FindFirst<M_WindRanks>();
  }
  ~RanksHost() {
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // A full board: 299 bots of league 3.
  void FullBoard() {
    do leagues->DrawLiderBoard(3);
    while (leagues->list_LiderSave.size() < DataLigaMM::kMaxRows);
  }
};

void BM_SetLiderBoard_DrawAndSort(benchmark::State& state) {
  RanksHost h;
  size_t bots = 0;
  for (auto _ : state) {
    h.leagues->DrawLiderBoard(3);
    bots += h.leagues->list_LiderSave.size();
  }
  state.counters["bots"] = benchmark::Counter(double(bots), benchmark::Counter::kAvgIterations);
  state.SetLabel("goal < 0.5 ms");
}
BENCHMARK(BM_SetLiderBoard_DrawAndSort)->Unit(benchmark::kMicrosecond);

void BM_RanksBuild300Rows(benchmark::State& state) {
  RanksHost h;
  h.FullBoard();
  for (auto _ : state) {
    h.ranks->currentThisCup = -100;
    h.ranks->TryUpdateAll();
    state.PauseTiming();
    h.host->runtime().FlushDestroyed();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(h.ranks->Rows().size());
  state.SetLabel("goal < 20 ms");
}
BENCHMARK(BM_RanksBuild300Rows)->Unit(benchmark::kMillisecond);

void BM_MenuFrameWithRanksOpen(benchmark::State& state) {
  RanksHost h;
  h.FullBoard();
  h.ranks->currentThisCup = -100;
  h.host->runtime().ActiveScene()->FindFirst<WindManager>()->OpenWind(TypeWind::Meta_Ranks);
  h.host->Frame();
  for (auto _ : state) h.host->Frame();
  state.SetLabel("goal < 5 ms");
}
BENCHMARK(BM_MenuFrameWithRanksOpen)->Unit(benchmark::kMillisecond);

}  // namespace
