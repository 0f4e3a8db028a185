#pragma once
#include "engine/tasks/Tween.h"
#include "kits/pooled/AbstractEffect.h"

namespace zonehold {

/// Grows in and turns by quarter turns until hidden.
class Effect_CanEat : public AbstractEffect {
 public:
  engine::Tween mySequence;
  const float speedTwist = 0.7f;

  void Show(engine::Vec3 pos) override { Place(pos); }
  void Go_NewScale(float scale);
  void Hide() override;
};

}  // namespace zonehold
