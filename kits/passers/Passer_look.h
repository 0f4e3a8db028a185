#pragma once
// Returns its passer to the pool once it has been out of every camera's view at the end of a 10 s
// wait: the first wait starts when the passer is shown, later ones when it leaves view.
#include "engine/render/Renderer.h"
#include "engine/tasks/Tween.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class Passer;

class Passer_look : public AbstractBehaviour, public engine::IRendererVisibility {
 public:
  const float SEC_FOR_DEL = 10;
  Passer* passer = nullptr;
  bool isVisible = false;
  bool isCanDel = false;
  engine::Tween mySequence;

  void TryDel();
  void OnBecameVisible() override { isVisible = true; }
  void OnBecameInvisible() override;

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Wait(bool thenAllow);
  engine::TweenManager* tweens_ = nullptr;
  int generation_ = 0;
};

}  // namespace zonehold
