#pragma once
#include "engine/core/Math.h"

namespace zonehold {

class AbstractDead;

class IDeadManager {
 public:
  virtual ~IDeadManager() = default;
  /// Spawns a body thrown from `posMir` along `dir`; null when the kit has no pool or the input
  /// is not finite.
  virtual AbstractDead* Creat(engine::Vec3 posMir, engine::Vec3 dir) = 0;
  virtual void Del(AbstractDead* dead) = 0;
};

}  // namespace zonehold
