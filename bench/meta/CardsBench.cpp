// The card collection's refill, a card window's refresh, and a menu frame with the tutorial hand
// looping, on the game's own menu scene.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "meta/cards/M_CardMM.h"
#include "meta/cards/M_WindCardKinds.h"
#include "meta/tutorials/M_TutorialMM.h"
#include "MenuHost.h"

namespace {

using meta_bench::MenuHost;
using namespace zonehold;

template <class T>
T* Find(MenuHost& m) {
  return m.host->runtime().ActiveScene()->FindFirst<T>();
}

// The tiles it destroys are freed untimed, as the end of a frame would.
void BM_CardCollectionRefill(benchmark::State& state) {
  MenuHost m;
  M_CardMM* cards = Find<M_CardMM>(m);
  if (!cards) return state.SkipWithError("no card collection in the menu");
  for (auto _ : state) {
    cards->UpdateALL();
    state.PauseTiming();
    m.host->runtime().FlushDestroyed();
    state.ResumeTiming();
  }
  state.counters["tiles"] = double(cards->ActivCards().size());
  state.SetLabel("goal < 1 ms");
}
BENCHMARK(BM_CardCollectionRefill)->Unit(benchmark::kMicrosecond);

void BM_CardWindowRefresh(benchmark::State& state) {
  MenuHost m;
  M_WindCard_tower* wind = Find<M_WindCard_tower>(m);
  if (!wind) return state.SkipWithError("no tower window in the menu");
  wind->UpdateParam(int32_t{static_cast<int>(TypeCard::Tower)}, 0);
  for (auto _ : state) wind->UpdateInfo();
  state.SetLabel("goal < 1 ms");
}
BENCHMARK(BM_CardWindowRefresh)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameWithHand540x960(benchmark::State& state) {
  MenuHost m;
  M_TutorialMM* mm = Find<M_TutorialMM>(m);
  if (!mm || !mm->BUT_game.Get()) return state.SkipWithError("no tutorial hand in the menu");
  mm->ON_CanvasTutorial();
  mm->ON_hand(M_TutorialMM::TargetPoint(*mm->BUT_game.Get()));
  for (auto _ : state) m.host->Frame();
  state.SetLabel(mm->isProcessHAND ? "goal < 5 ms" : "the hand stopped");
}
BENCHMARK(BM_MenuFrameWithHand540x960)->Unit(benchmark::kMillisecond);

}  // namespace
