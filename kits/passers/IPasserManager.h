#pragma once
#include "engine/core/Math.h"

namespace zonehold {

class AbstractPasser;

class IPasserManager {
 public:
  virtual ~IPasserManager() = default;
  /// A passer from the pool; the caller starts its run or walk. Null when the kit has no pool.
  virtual AbstractPasser* Creat() = 0;
  virtual void Del(AbstractPasser* passer) = 0;
  /// Kills the passers within the blast radius of `posMir`, throws their bodies, silences the walk
  /// zones it reaches and pays a coin for each passer.
  virtual void BigBoom(engine::Vec3 posMir) = 0;
};

}  // namespace zonehold
