#pragma once
#include "engine/core/Math.h"
#include "kits/followers/DoMattValue.h"

namespace zonehold {

/// Moves a point straight toward its target at `speed` units per second.
class DoMatt_vector3 : public DoMattValue<engine::Vec3> {
 public:
  float speed = 0;

  void Init(engine::Vec3 posStart, float speedStart, std::function<void(engine::Vec3)> callback1);
  using DoMatt_tween::Init;
  void Set_Speed(float speed1);

 protected:
  void DoUpdate(float deltaTime) override;
};

}  // namespace zonehold
