#pragma once
#include "engine/core/Math.h"
#include "kits/hero/HeroComponent.h"

namespace zonehold {

/// The part that turns the hero about the vertical axis.
class HeroRot : public HeroComponent {
 public:
  virtual void Set_Direction2_need(engine::Vec2 d) = 0;
  /// The hero's facing in the ground plane (x, z).
  virtual engine::Vec2 Get_Direction2_now() const = 0;
};

class IHeroRot {
 public:
  virtual ~IHeroRot() = default;
  virtual HeroRot* Init(Zozavovaze::Hero* hero) = 0;
};

}  // namespace zonehold
