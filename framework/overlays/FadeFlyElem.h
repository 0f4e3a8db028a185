#pragma once
// A flying icon that fades out while it flies: every time it is shown its images start at their
// colours from the scene and, after `delay` seconds, fade to transparent over `time` seconds.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/overlays/UIElemExtension.h"
#include "framework/overlays/IFlyElem.h"

namespace zonehold {

class FadeFlyElem : public UIElemExtension, public IFlyElem {
 public:
  FadeFlyElem();
  ~FadeFlyElem() override;

  /// Editor data.
  TypeUIFly _typeUIFly = TypeUIFly::not_;
  int _countPool = 10;
  float delay = 0.5f;
  float time = 0.5f;

  /// The active images on this object and under it, and their colours, read at Init.
  std::vector<engine::Handle<engine::Image>> imgS;
  std::vector<engine::Color> colors;

  TypeUIFly typeUIFly() const override { return _typeUIFly; }
  int countPool() const override { return _countPool; }
  void Init() override;
  /// Kills the fades still running from an earlier showing, restores the colours and starts anew.
  void OnShow() override;
  void OnHide() override {}
  engine::Object& GetGameObject() override { return object(); }

  void Inject(engine::Container& c) override;

 private:
  engine::TweenManager* tweens_ = nullptr;
};

}  // namespace zonehold
