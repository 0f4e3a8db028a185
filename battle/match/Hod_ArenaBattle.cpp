/*
 * Plays one arena fight as a single coroutine, which Enter starts and which itself picks the next
 * phase. BattleProcess polls ArenaHeroMM for a winner, takes a heart from the loser in the game
 * data, then either ends the match or goes back to building. The window is told of the progress by
 * a number: 1 before the fight, 2 during it, 3 and 4 after it.
 */
#include "battle/match/Hod_ArenaBattle.h"

#include "battle/arena/ArenaHeroMM.h"
#include "battle/match/Hod_Build.h"
#include "battle/match/Hod_Lost.h"
#include "battle/match/Hod_Win.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskManager.h"
#include "framework/flow/HodManager.h"
#include "framework/overlays/IUIJustManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/windows/IWindManager.h"

namespace zonehold {

using K = DataMainPeremen;

void Hod_ArenaBattle::Inject(engine::Container& container) {
  MatchHod::Inject(container);
  arenaHeroMM = &container.Resolve<ArenaHeroMM>();
  uiJustManager = &container.Resolve<IUIJustManager>();
  windManager = &container.Resolve<IWindManager>();
  dataMainManager = &container.Resolve<IDataMainManager>();
}

void Hod_ArenaBattle::Enter() {
  // There is no Exit to cancel this source: each switch is the routine's own last step, so only
  // Dispose has to cut it short.
  cts.Renew();
  tasks->Forget(*this, BattleProcess(cts.Token()));
}

engine::Task<> Hod_ArenaBattle::BattleProcess(engine::CancellationToken ct) {
  windManager->OpenWind(TypeWind::Battle_ProcessBattle);
  windManager->UpdateParam(TypeWind::Battle_ProcessBattle, int32_t{1}, 0);
  uiJustManager->ShowUIJust(TypeUIJust::Notion_Battle);
  co_await engine::Delay(kStartDelay, ct);
  arenaHeroMM->GoFight();
  windManager->UpdateParam(TypeWind::Battle_ProcessBattle, int32_t{2}, 0);
  // The first test comes 5 frames after GoFight; at 60 frames a second there are about 12 tests a
  // second.
  do co_await engine::Frames(kTestEveryFrames, ct);
  while (!arenaHeroMM->isWinMy() && !arenaHeroMM->isWinEnemy());
  windManager->UpdateParam(TypeWind::Battle_ProcessBattle, int32_t{3}, 0);
  windManager->UpdateParam(TypeWind::Battle_ProcessBattle, int32_t{4}, 0);
  // Not awaited, so the heart is taken and the banner shown without waiting for the window.
  windManager->CloseWind(TypeWind::Battle_ProcessBattle, kCloseWindow);
  if (arenaHeroMM->isWinMy()) {
    dataMainManager->MinusDataMain(K::GameHeart_enemy, int32_t{1}, false);
    // The heart is taken before the test: with 2 left the opponent drops to 1 and the match goes
    // on, with 1 it drops to 0 and the win follows at once, skipping the banner and ReHero.
    if (dataMainManager->Get<int32_t>(K::GameHeart_enemy) < 1) {
      Manager().SwitchHod<Hod_Win>();
      co_return;
    }
    uiJustManager->ShowUIJust(TypeUIJust::Win_Battle);
    co_await engine::Delay(kWinBanner, ct);
    uiJustManager->HideUIJust(TypeUIJust::Win_Battle);
  } else {
    dataMainManager->MinusDataMain(K::GameHeart_my, int32_t{1}, false);
    if (dataMainManager->Get<int32_t>(K::GameHeart_my) < 1) {
      Manager().SwitchHod<Hod_Lost>();
      co_return;
    }
    uiJustManager->ShowUIJust(TypeUIJust::Lost_Battle);
    co_await engine::Delay(kLostBanner, ct);
    uiJustManager->HideUIJust(TypeUIJust::Lost_Battle);
  }
  arenaHeroMM->ReHero();
  Manager().SwitchHod<Hod_Build>();
}

}  // namespace zonehold
