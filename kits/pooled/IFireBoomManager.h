#pragma once
#include "engine/core/Math.h"

namespace zonehold {

class IFireBoomManager {
 public:
  virtual ~IFireBoomManager() = default;
  /// An explosion at the world point `pos` with a soft haptic; it goes back 2 s of game time later.
  virtual void FireBoom(engine::Vec3 pos) = 0;
};

}  // namespace zonehold
