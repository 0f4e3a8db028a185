#pragma once
// One banner: shown and hidden by its mode, in scaled time; an auto-hiding banner asks the banner
// service to hide it after `timeShow` seconds of real time. That call is never cancelled: a banner
// hidden by hand and shown again within `timeShow` is hidden by the first show's timer.
#include "engine/tasks/Ease.h"
#include "framework/overlays/IJustElem.h"
#include "framework/core/TrackedRef.h"
#include "framework/overlays/UIElemExtension.h"

namespace engine {
class UiGroup;
class TweenManager;
class Transform;
}  // namespace engine

namespace zonehold {

class IUIJustManager;

class OneJustElem : public UIElemExtension, public IJustElem {
 public:
  // Editor data. A fade banner needs a UI group on its object.
  TypeUIJust _typeUIJust = TypeUIJust::not_;
  TypeOneJustElem_show typeOneJustElem_show = TypeOneJustElem_show::not_;
  float duringShow = 1;
  engine::Ease EaseShow = engine::Ease::OutBounce;
  TypeOneJustElem_show typeOneJustElem_hide = TypeOneJustElem_show::not_;
  float duringHide = 1;
  /// Where a FromToUI hide flies to.
  engine::Transform* ToTFM = nullptr;
  bool isAutoHide = false;
  float timeShow = 2;

  void Inject(engine::Container& c) override;

  TypeUIJust typeUIJust() const override { return _typeUIJust; }
  bool IsShow() const override { return isShow; }
  /// Templates first, then the banner is hidden.
  void Init() override;
  /// Nothing when shown. A mode outside the table throws std::out_of_range (the banner then
  /// counts as shown but stays inactive).
  void DoShow() override;
  /// Nothing when hidden. Kills the tweens on its own transform first. A mode outside the table
  /// throws std::out_of_range and the banner stays shown.
  void DoHide() override;

 private:
  engine::TweenManager& Tweens() const;
  engine::UiGroup& Group() const;

  TrackedRef<IUIJustManager> uiJustManager;
  engine::TweenManager* tweens = nullptr;
  bool isShow = false;
};

}  // namespace zonehold
