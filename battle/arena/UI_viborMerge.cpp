/*
 * Chooses between the two merge buttons whenever the heroes, the gold or the scene state change.
 * CheckView tests the gold and IS_EpicMerge, then switches both objects so that one is on. Inject
 * must come before OnEnable, which subscribes through the injected services.
 */
#include "battle/arena/UI_viborMerge.h"

#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/StoreArenaMM.h"
#include "battle/arena/UIArena_butMergeE.h"
#include "battle/arena/UIArena_butMergeS.h"
#include "engine/core/Object.h"
#include "framework/flow/ISceneState.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

void UI_viborMerge::Inject(engine::Container& c) {
  arenaHeroMM = &c.Resolve<ArenaHeroMM>();
  storeArenaMM = &c.Resolve<StoreArenaMM>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  sceneState = &c.Resolve<ISceneState>();
}

void UI_viborMerge::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeHero>(arenaHeroMM->OnChangeHero());
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
  Observe<IOnStateActivate>(sceneState->OnActivate());
}

void UI_viborMerge::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) {
  // Other stocks play no part in the choice, so their changes are skipped.
  if (key == DataMainPeremen::countGameRes_Gold_float) CheckView();
}

void UI_viborMerge::CheckView() {
  float gold = dataMainManager->Get<float>(DataMainPeremen::countGameRes_Gold_float);
  // At an epic price of 20, 19 gold shows the simple button even if an epic merge exists.
  if (gold < storeArenaMM->priceEpicMerge_gold || !arenaHeroMM->IS_EpicMerge(true)) {
    uiArena_butMergeS->object().SetActive(true);
    // A button may have missed changes while hidden, so it is refreshed right after it is switched
    // on.
    uiArena_butMergeS->CheckView();
    uiArena_butMergeE->object().SetActive(false);
  } else {
    uiArena_butMergeS->object().SetActive(false);
    uiArena_butMergeE->object().SetActive(true);
    uiArena_butMergeE->CheckView();
  }
}

}  // namespace zonehold
