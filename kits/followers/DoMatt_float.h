#pragma once
#include "kits/followers/DoMattValue.h"

namespace zonehold {

/// Moves a float toward its target at `speed` units per second.
class DoMatt_float : public DoMattValue<float> {
 public:
  float speed = 0;

  void Set_Start(float posStart, float speedStart, std::function<void(float)> callback1);
  void Set_Speed(float speed1);
  /// `now` moved toward `need` by at most `step`.
  static float Toward(float now, float need, float step);

 protected:
  void DoUpdate(float deltaTime) override;
};

}  // namespace zonehold
