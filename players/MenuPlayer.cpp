/*
 * Each frame Update checks the MatchPlayerChoice on its own object and idles unless that asks for
 * work and the menu scene is active. While the menu's M_ActMM is settling, TapThrough clicks the
 * open chest window; once its act has ended, a pending settleFirst leads back to the starter.
 */
#include "players/MenuPlayer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "framework/flow/ISceneManager.h"
#include "framework/flow/SceneNumbers.h"
#include "meta/chests/UI_Wind_OpenChest.h"
#include "meta/menu/M_ActMM.h"
#include "meta/scene/MetaScene.h"
#include "players/MatchPlayer.h"

namespace zonehold {

MenuPlayer::MenuPlayer() { WantCallbacks(kUpdate); }

void MenuPlayer::Update() {
  auto* choice = object().GetComponent<MatchPlayerChoice>();
  engine::Scene* scene = runtime().ActiveScene();
  if (!choice || !(choice->pressContinue || choice->settleFirst) || !scene || scene->Name() != kMetaSceneName) {
    // Dropping the handle makes the next menu visit find its own M_ActMM and start with a fresh
    // tap timer and warning.
    act_.Reset();
    return;
  }
  M_ActMM* act = act_.Get();
  if (!act) {
    act = scene->FindFirst<M_ActMM>();
    if (!act) return;
    act_ = act;
    nextTap_ = -1;
    refusalTold_ = false;
  }
  if (act->IsSettling()) {
    TapThrough();
  } else if (choice->settleFirst && act->IsActEnded()) {
    // Cleared before the load, so later frames still in the menu don't request it again.
    choice->settleFirst = false;
    engine::Log::Info("{}: the menu has settled the last match; back to the match starter", Path());
    runtime().projectContainer().Resolve<ISceneManager>().LoadSceneAsync(kMatchStarterScene);
  }
}

void MenuPlayer::TapThrough() {
  UI_Wind_OpenChest* chest = runtime().ActiveScene()->FindFirst<UI_Wind_OpenChest>();
  engine::Button* tap = chest && chest->IsOpenWind() ? chest->butonMain.Get() : nullptr;
  if (!tap) {
    nextTap_ = -1;
    return;
  }
  const double now = time().time;
  // A negative nextTap_ means unarmed: a window first seen at 10.0 s is tapped from 11.0 s, then
  // 12.0 s.
  if (nextTap_ < 0) nextTap_ = now + kTapEvery;
  if (now < nextTap_) return;
  nextTap_ = now + kTapEvery;
  std::string why;
  // A refused click is retried every kTapEvery, but warned about once.
  if (!runtime().projectContainer().Resolve<engine::EventSystem>().Click(tap->object(), &why) && !refusalTold_) {
    engine::Log::Warning("{}: {} cannot be tapped: {}", Path(), tap->object().Path(), why);
    refusalTold_ = true;
  }
}

}  // namespace zonehold
