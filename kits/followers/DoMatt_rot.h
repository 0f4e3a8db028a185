#pragma once
#include "engine/core/Math.h"
#include "kits/followers/DoMattValue.h"

namespace zonehold {

/// Turns a direction toward its target at `speed_radian` radians per second, in the plane of the
/// two, keeping its length. A target of another length is turned onto but never reached.
class DoMatt_rot : public DoMattValue<engine::Vec3> {
 public:
  float speed_radian = 0;

  void Init(engine::Vec3 posStart, float speedStart, std::function<void(engine::Vec3)> callback1);
  using DoMatt_tween::Init;
  void Set_SpeedRadian(float speed1);
  /// `from` turned toward `to` by at most `maxRadians`, its length unchanged. Opposite directions
  /// turn about a perpendicular axis; a zero vector (either one) leaves `from` as it is.
  static engine::Vec3 RotateTowards(engine::Vec3 from, engine::Vec3 to, float maxRadians);

 protected:
  void DoUpdate(float deltaTime) override;
};

}  // namespace zonehold
