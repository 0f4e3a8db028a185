#pragma once
#include "engine/core/Math.h"

namespace zonehold {

class IFireStand;

class IFireStandManager {
 public:
  virtual ~IFireStandManager() = default;
  /// A fire burning at `pos`; null when the kit has no pool or the point is not finite.
  virtual IFireStand* FireStand(engine::Vec3 pos) = 0;
};

}  // namespace zonehold
