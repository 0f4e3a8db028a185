/*
 * Runs the main menu: it switches tabs, starts battles and covers the menu while taps must not
 * reach it. OnCreate has to get past the boot check before OnStart opens the battle tab and hands
 * over to M_ActMM for the last match. From then on Update works out the blocker each frame from
 * three conditions: a pending battle, a scene load and a running settling. StartGame raises the
 * pending flag and CallOffBattle lowers it.
 */
#include "meta/menu/MetaMM.h"

#include <stdexcept>

#include "battle/records/DataArenaMM.h"
#include "battle/rules/ConfigManager.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "framework/flow/ISceneManager.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/flow/SceneState.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/windows/IWindManager.h"
#include "meta/ladder/M_ArenaMM.h"
#include "meta/menu/M_ActMM.h"
#include "meta/menu/M_Bottom.h"
#include "framework/saves/MatchHandOver.h"

namespace zonehold {

using K = DataMainPeremen;

void MetaMM::Inject(engine::Container& c) {
  windManager = &c.Resolve<IWindManager>();
  sceneStateManager = &c.Resolve<ISceneStateManager>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  sceneManager = &c.Resolve<ISceneManager>();
  dataArenaMM = &c.Resolve<DataArenaMM>();
  m_ActMM = &c.Resolve<M_ActMM>();
}

void MetaMM::OnCreate() {
  // Remembers the blocker's own sorting order, to which Update returns whenever no settling window
  // needs it elsewhere.
  if (engine::Object* b = blocker.Get())
    if (auto* canvas = b->GetComponent<engine::Canvas>()) blockerOrder_ = canvas->SortingOrder();
  if (!ConfigManager::PROGRAM_isInit(runtime())) {
    engine::Log::Info("menu started before the boot step: back to the boot scene");
    sceneManager->LoadSceneAsync(kBootScene);
    return;
  }
  // Stays false when the boot scene is being loaded instead, so OnStart then opens no tab and
  // settles no match.
  started_ = true;
  m_Bottom = object().scene().FindFirst<M_Bottom>();
  if (m_Bottom) {
    m_Bottom->Init();
    m_Bottom->Set_Lock(TypeMetaVkladka::Base);
  }
  allTypeWind = {TypeWind::Meta_Battle, TypeWind::Meta_Ranks, TypeWind::Meta_Cards, TypeWind::Meta_Events};
}

void MetaMM::OnStart() {
  if (!started_) return;
  OpenVkladka(TypeMetaVkladka::Battle);
  // The result service settles the last match and builds the carousel on its arena.
  m_ActMM->StartAct();
}

void MetaMM::Update() {
  engine::Object* b = blocker.Get();
  if (!b) return;
  // While the no-internet window is open it is what covers the menu (its close control answers).
  const bool waiting = battlePending_ && !windManager->IsOpenWind(TypeWind::Meta_NoInter);
  const bool loading = sceneManager->IsLoading();
  const bool settling = m_ActMM->IsSettling();
  const bool block = waiting || loading || settling;
  if (b->ActiveSelf() != block) b->SetActive(block);
  engine::Canvas* canvas = b->GetComponent<engine::Canvas>();
  if (!canvas) return;
  // The windows a settling opens for the player (the completion chest, the mini ranks) push their
  // states above the settling's own: while one is up the blocker lies just over that state, so the
  // window takes the player's taps and the menu beneath still takes none.
  int order = blockerOrder_;
  // A pending battle or a scene load keeps the blocker at its own order, even during a settling.
  // Since the order is recomputed each frame, it also goes back by itself once the settling state
  // is topmost again or the settling ends.
  if (settling && !waiting && !loading)
    if (const SceneState* s = m_ActMM->SettlingState(); s && s->IsVisible() && !s->IsTopmost()) order = s->SortingOrder();
  if (canvas->SortingOrder() != order) canvas->SetSortingOrder(order);
}

bool MetaMM::TakesTaps() const {
  // Stricter than the blocker: a pending battle still counts here while the no-internet window is
  // open, although Update then hides the blocker unless something else needs it.
  return !battlePending_ && !sceneManager->IsLoading() && !m_ActMM->IsSettling();
}

TypeWind MetaMM::WindOf(TypeMetaVkladka tab) {
  switch (tab) {
    case TypeMetaVkladka::Shop: return TypeWind::not_;
    case TypeMetaVkladka::Cards: return TypeWind::Meta_Cards;
    case TypeMetaVkladka::Battle: return TypeWind::Meta_Battle;
    case TypeMetaVkladka::Events: return TypeWind::Meta_Events;
    case TypeMetaVkladka::Collect: return TypeWind::Meta_Collect;
    case TypeMetaVkladka::Ranks: return TypeWind::Meta_Ranks;
    case TypeMetaVkladka::Base: return TypeWind::Meta_Base;
    default: throw std::out_of_range("typeMetaVkladka");
  }
}

void MetaMM::OpenVkladka(TypeMetaVkladka typeMetaVkladka) {
  TypeWind wind = WindOf(typeMetaVkladka);  // throws before anything changes
  if (m_Bottom) m_Bottom->Set_Activ(typeMetaVkladka);
  // The wanted tab's window may be in this list too, so the closing has to come before the opening
  // below.
  for (TypeWind t : allTypeWind) windManager->CloseWind(t, 0);
  // Shop maps to not_, so choosing it closes the listed windows and opens none.
  if (wind != TypeWind::not_) windManager->OpenWind(wind);
  if (sceneStateMain) sceneStateManager->GoTop(*sceneStateMain);
}

void MetaMM::CallOffBattle() {
  // Does nothing without a pending battle, so closing the no-internet window at another time is
  // harmless to this state.
  if (!battlePending_) return;
  battlePending_ = false;
  engine::Log::Info("the battle was called off while waiting for the connection; the fee stays paid");
}

void MetaMM::StartGame(int numberArena) {
  // Keeps a repeated start from taking the fee a second time while the first battle is pending.
  if (battlePending_) {
    engine::Log::Info("StartGame({}): a battle is on its way already; ignored", numberArena);
    return;
  }
  // Comes before the flag and the fee, so a start turned away here costs nothing and leaves the
  // menu unblocked by a pending battle.
  if (m_ActMM->SettleAgainFirst()) return;
  battlePending_ = true;
  int fee = dataArenaMM->Get_Enter_Gem(numberArena);
  dataMainManager->MinusDataMain(K::Meta_Gem, int32_t{fee}, false);
  // The fee and the hand-over are both in the main data before the window opens, because its
  // opening already reads the level from there and schedules the map load.
  WriteMatchHandOver(*dataMainManager, numberArena);
  windManager->OpenWind(TypeWind::Meta_FindOpponent);
}

}  // namespace zonehold
