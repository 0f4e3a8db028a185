#include "meta/boot/SceneBegin_C.h"

#include "battle/rules/ConfigManager.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/PublisherSdk.h"
#include "framework/flow/ISceneManager.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/MatchHandOver.h"

namespace zonehold {

using K = DataMainPeremen;

void WriteBootMatchValues(IDataMainManager& store) {
  for (K k : {K::countGameRes_Wood_float, K::countGameRes_Silk_float, K::countGameRes_Stone_float,
              K::countGameRes_Food_float, K::countGameRes_Gold_float})
    store.SetDataMain(k, 0.0f, false);
  store.SetDataMain(K::GameHeart_my, int32_t{5}, false);
  store.SetDataMain(K::GameHeart_enemy, int32_t{5}, false);
}

void SceneBegin_C::Inject(engine::Container& container) {
  sceneManager = &container.Resolve<ISceneManager>();
  dataMainManager = &container.Resolve<IDataMainManager>();
  sdk_ = &container.Resolve<engine::PublisherSdk>();
}

void SceneBegin_C::OnStart() {
  subscription_ = sdk_->SubscribeInitFinished([this](bool ad, bool tracking) { LoadScene(ad, tracking); });
}

void SceneBegin_C::OnDestroy() {
  // The SDK outlives the boot scene: it must not call into a freed step. It is asked for again
  // here, since at the world's end it may have gone before the scene.
  auto* sdk = object().NearestContainer().TryResolve<engine::PublisherSdk>();
  if (sdk && sdk == sdk_ && subscription_) sdk->Unsubscribe(subscription_);
  subscription_ = 0;
}

void SceneBegin_C::LoadScene(bool, bool) { GO(); }

void SceneBegin_C::GO() {
  if (hasRun_) {
    engine::Log::Info("{}: the boot step has run in this scene already", Path());
    return;
  }
  hasRun_ = true;
  ConfigManager::PROGRAM_isInit(runtime()) = true;
  WriteBootMatchValues(*dataMainManager);
  if (dataMainManager->Get<bool>(K::isTutorialNeed)) {
    WriteMatchHandOver(*dataMainManager, 1);  // (a folder that cannot be written warns, and the game goes on)
    sceneManager->LoadSceneAsync(kTutorialBattleScene);
  } else {
    sceneManager->LoadSceneAsync(kMetaScene);
  }
}

}  // namespace zonehold
