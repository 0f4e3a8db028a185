#pragma once
#include "kits/followers/DoMattValue.h"

namespace zonehold {

/// Turns an angle in degrees toward its target along the shorter arc at `speed` degrees per
/// second. The value is never wrapped; on arrival it takes the target's own value.
class DoMatt_angle : public DoMattValue<float> {
 public:
  float speed = 0;

  void Init(float posStart, float speedStart, std::function<void(float)> callback1);
  using DoMatt_tween::Init;
  void Set_Speed(float speed1);
  /// One step of at most `step` degrees from `now` toward `need` along the shorter arc.
  static float Toward(float now, float need, float step);

 protected:
  void DoUpdate(float deltaTime) override;
};

}  // namespace zonehold
