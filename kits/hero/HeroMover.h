#pragma once
#include "engine/core/Math.h"
#include "kits/hero/HeroComponent.h"

namespace zonehold {

/// The part that moves the hero over the ground.
class HeroMover : public HeroComponent {
 public:
  virtual void Set_Direction2_need(engine::Vec2 d) = 0;
  virtual void Set_Speed01_need(float s) = 0;
};

class IHeroMover {
 public:
  virtual ~IHeroMover() = default;
  virtual HeroMover* Init(Zozavovaze::Hero* hero) = 0;
};

}  // namespace zonehold
