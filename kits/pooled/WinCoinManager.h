/*
 * Holds the settings of the coin flights and hands them to the coins through the getters, while
 * its two launch methods create those coins from the pool. The digits in the names follow the
 * stages of a flight: wait, hop, wait, travel.
 */
#pragma once
#include "engine/core/Optional.h"
#include "framework/core/AbstractService.h"
#include "kits/pooled/IWinCoinManager.h"
#include "kits/pooled/WinCoin.h"

namespace engine {
class Camera;
class Canvas;
class RenderWorld;
class Transform;
class TweenManager;
}  // namespace engine

namespace zonehold {

class IDataMainManager;

class WinCoinManager : public AbstractService<IWinCoinManager>, public IWinCoinManager {
 public:
  static constexpr float kSecondLookup = 2;
  static constexpr float kSpendGap = 0.1f;
  WinCoin::Factory* WinCoinFactory = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  // May be null: positions are then divided by a scale of 1.
  engine::Canvas* canvas = nullptr;
  engine::Camera* cameraMain = nullptr;
  float timeWait_1 = 0;
  float timeGo_2 = 0.5f;
  // The largest hop as a fraction of the screen's height; OnStart turns it into hieghtRect_2, so a
  // later change here has no effect on the hops.
  float hieghtProcent_2 = 0.1f;
  float timeWait_3 = 0.2f;
  float timeGo_4 = 1;
  // When null, posCanTarget_4 keeps the value it has.
  engine::Transform* target_4 = nullptr;
  float hieghtRect_2 = 0;
  // The position of target_4 divided by the canvas scale, taken in OnStart and again after
  // kSecondLookup.
  engine::Vec2 posCanTarget_4;

  void Inject(engine::Container& c) override;
  float TimeWait_1() const override { return timeWait_1; }
  float TimeGo_2() const override { return timeGo_2; }
  float HieghtRect_2() const override { return hieghtRect_2; }
  float TimeWait_3() const override { return timeWait_3; }
  float TimeGo_4() const override { return timeGo_4; }
  engine::Vec2 PosCanTarget_4() const override { return posCanTarget_4; }
  void ShowWinCoin(engine::Vec3 posMir, int countCoin, std::function<void()> callback) override;
  void Target4_to_posCan(engine::Vec3 posCan, int countCoin, float TimeGo) override;

 protected:
  void OnStart() override;

 private:
  float Scale() const;
  void FindTarget();
  engine::TweenManager* tweens_ = nullptr;
  engine::Optional<engine::RenderWorld> world_;  // none in a headless run: no coin flies, the rewards are paid
};

}  // namespace zonehold
