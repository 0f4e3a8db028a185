/*
 * Launches reward coins from a world point, and spends saved coins one at a time toward a canvas
 * point. OnStart prepares what the flights read: the camera, the hop radius and the target in
 * canvas units.
 */
#include "kits/pooled/WinCoinManager.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

void WinCoinManager::Inject(engine::Container& c) {
  WinCoinFactory = &c.Resolve<WinCoin::Factory>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  tweens_ = &c.Resolve<engine::TweenManager>();
  world_.Resolve(c);
}

float WinCoinManager::Scale() const {
  // Callers divide by this, so a missing canvas or a scale of zero or less counts as 1.
  float s = canvas ? canvas->ScaleFactor() : 1;
  return s > 0 ? s : 1;
}

void WinCoinManager::FindTarget() {
  if (target_4) posCanTarget_4 = target_4->Position().xy() / Scale();
}

void WinCoinManager::OnStart() {
  AbstractService<IWinCoinManager>::OnStart();
  cameraMain = world_ ? world_->MainCamera() : nullptr;
  if (!canvas) engine::Log::Error("WinCoinManager: no canvas is set; coins use a scale of 1");
  float screenHeight = canvas ? canvas->ScreenSize().y : (cameraMain ? cameraMain->ScreenSize().y : 0);
  // A share of 0.1 on a screen 1080 high, at a scale of 2, gives a hop radius of up to 54 canvas
  // units.
  hieghtRect_2 = hieghtProcent_2 * screenHeight / Scale();
  FindTarget();
  // The layout may place the counter after the first frame: look once more, in real time.
  tweens_->DelayedCall(*this, kSecondLookup, [this] { FindTarget(); });
}

void WinCoinManager::ShowWinCoin(engine::Vec3 posMir, int countCoin, std::function<void()> callback) {
  if (cameraMain && AcceptPoint(posMir, "WinCoinManager.ShowWinCoin", "point")) {
    engine::Vec2 p = cameraMain->WorldToScreenPoint(posMir).xy() / Scale();
    for (int i = 0; i < countCoin; ++i) WinCoinFactory->Create().ShowGo(p);
  }
  // The caller pays the reward in its callback, so it runs whatever flew.
  float total = timeWait_1 + timeGo_2 + timeWait_3 + timeGo_4;
  // The total repeats the stages of WinCoin::ShowGo, so the callback comes as the coins land: 0 +
  // 0.5 + 0.2 + 1 = 1.7 with the default times. A stage added there must be added here too.
  tweens_->Sequence(*this).AppendInterval(total).AppendCallback([cb = std::move(callback)] {
    if (cb) cb();
  });
}

void WinCoinManager::Target4_to_posCan(engine::Vec3 posCan, int countCoin, float TimeGo) {
  engine::Vec2 to = posCan.xy();
  engine::Tween seq = tweens_->Sequence(*this);
  for (int i = 0; i < countCoin; ++i) {
    // Each step launches one coin and takes one from the saved count, so the count falls in time
    // with the coins.
    seq.AppendCallback([this, to, TimeGo] {
      WinCoinFactory->Create().Target4_to_posCan(to, TimeGo);
      dataMainManager->PlusDataMain(DataMainPeremen::countCoinLong, BoxedValue(int64_t{-1}), false);
    });
    seq.AppendInterval(kSpendGap);
  }
  // One save follows the last gap instead of one per coin; with three coins it comes 0.3 after the
  // first launch.
  seq.AppendCallback([this] { SaveOrWarn(*dataMainManager); });
}

}  // namespace zonehold
