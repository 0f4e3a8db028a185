#pragma once
#include "engine/core/Math.h"

namespace zonehold {

/// The sea surface: a patch of bobbing vertices that follows a point.
class ISeaManager {
 public:
  virtual ~ISeaManager() = default;
  /// Moves the patch to the whole cell nearest (x, z); non-finite input is refused.
  virtual void NewCenter(float x, float z) = 0;
  virtual engine::Vec3 Get_PosWave(engine::Vec3 pos) = 0;
  virtual engine::Vec3 Get_Normal(engine::Vec3 pos) = 0;
};

}  // namespace zonehold
