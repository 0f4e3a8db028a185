/*
 * Carries a started battle from the search window to the loading of its map, with a detour while
 * there is no connection. The two windows replace each other through the window manager: the
 * search window gives way when it opens offline, and the waiting window polls and reopens it.
 */
#include "meta/menu/M_Wind_FindOpponent.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/Time.h"
#include "engine/platform/Reachability.h"
#include "engine/tasks/Tween.h"
#include "framework/flow/ISceneManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/windows/IWindManager.h"
#include "meta/menu/MetaMM.h"

namespace zonehold {

void M_Wind_FindOpponent::Inject(engine::Container& c) {
  AbstractWind::Inject(c);
  dataMainManager = &c.Resolve<IDataMainManager>();
  sceneManager = &c.Resolve<ISceneManager>();
  windManager = &c.Resolve<IWindManager>();
  reachability = &c.Resolve<engine::Reachability>();
  tweens = &c.Resolve<engine::TweenManager>();
}

// C++ remainders keep the sign: level 1 gives -1 % 6 + 3 = 2, a map no higher level gets. Level 2
// gives 3, level 7 gives 8, and level 8 starts again at 3.
int M_Wind_FindOpponent::SceneOfLevel(int nLevel) { return ((std::max(1, nLevel) - 2) % 6) + 3; }

void M_Wind_FindOpponent::OnOpenWind() {
  if (!reachability->IsReachable()) {
    windManager->OpenWind(TypeWind::Meta_NoInter);
    windManager->CloseWind(TypeWind::Meta_FindOpponent, 0);
    return;
  }
  int scene = SceneOfLevel(dataMainManager->Get<int32_t>(DataMainPeremen::nLevel));
  lastDelay_ = rand().Float(1, 7);
  // The callback captures this local pointer rather than the window, so it reads no member when it
  // fires.
  ISceneManager* loader = sceneManager;
  tweens->DelayedCall(*this, lastDelay_, [loader, scene] { loader->LoadSceneAsync(scene); });
}

void M_Wind_NoInter::Inject(engine::Container& c) {
  AbstractWind::Inject(c);
  windManager = &c.Resolve<IWindManager>();
  reachability = &c.Resolve<engine::Reachability>();
  metaMM = &c.Resolve<MetaMM>();
}

void M_Wind_NoInter::OnCloseWind() {
  polling_ = false;
  if (!handingBack_) metaMM->CallOffBattle();
}

void M_Wind_NoInter::OnOpenWind() {
  polling_ = true;
  waited_ = 0;
}

void M_Wind_NoInter::Update() {
  if (!polling_) return;
  waited_ += time().deltaTime;
  if (waited_ < 1) return;
  // Subtracting keeps the remainder, so a check at 1.2 seconds leaves 0.2 towards the next one.
  waited_ -= 1;
  if (!reachability->IsReachable()) return;
  polling_ = false;
  windManager->OpenWind(TypeWind::Meta_FindOpponent);
  // Raised only around this CloseWind, so that OnCloseWind, when it runs inside the call, does not
  // call off the battle that is just resuming.
  handingBack_ = true;
  windManager->CloseWind(TypeWind::Meta_NoInter, 0);
  handingBack_ = false;
}

}  // namespace zonehold
