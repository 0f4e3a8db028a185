// The leaderboard's costs on the game's own data: drawing a board of a high league (674 handles,
// 200 to 299 bots, the sort; the save apart), building the ranks window's 300 rows, and a menu
// frame with the ranks window open, at 540x960 drawn off-screen.
#include <benchmark/benchmark.h>

#include "MenuHost.h"
#include "engine/core/Runtime.h"
#include "framework/windows/WindManager.h"
#include "meta/ladder/DataLigaMM.h"
#include "meta/ladder/M_WindRanks.h"

using namespace zonehold;

namespace {

// The menu with its leaderboard service and ranks window found.
struct RanksHost : meta_bench::MenuHost {
  DataLigaMM* leagues = nullptr;
  M_WindRanks* ranks = nullptr;

  RanksHost() {
    for (int i = 0; i < 9; ++i) host->Frame();  // past the ranks window's first build
    engine::Runtime& runtime = host->runtime();
    leagues = runtime.ActiveScene()->FindFirst<DataLigaMM>();
    ranks = runtime.ActiveScene()->FindFirst<M_WindRanks>();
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
