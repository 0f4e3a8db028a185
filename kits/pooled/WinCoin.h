/*
 * A pooled coin that moves on the canvas and disposes of itself once its flight is over.
 */
#pragma once
#include "kits/pooled/IWinCoin.h"
#include "kits/pooled/PooledItem.h"

namespace engine {
class TweenManager;
class UiRect;
}  // namespace engine

namespace zonehold {

class IWinCoinManager;

class WinCoin : public PooledItem<WinCoin>, public IWinCoin {
 public:
  IWinCoinManager* winCoinManager = nullptr;
  // Set in OnCreate. While it is null, Anchored gives a zero vector and SetAnchored has no effect.
  engine::UiRect* _rectTransform = nullptr;

  void Inject(engine::Container& c) override;
  void ShowGo(engine::Vec2 posStartCanvas) override;
  void Target4_to_posCan(engine::Vec2 posFinishCanvas, float TimeGo) override;

 protected:
  void OnCreate() override;

 private:
  engine::Vec2 Anchored() const;
  void SetAnchored(engine::Vec2 v);
  engine::TweenManager* tweens_ = nullptr;
};

}  // namespace zonehold
