#pragma once
#include "engine/core/Math.h"

namespace zonehold {

/// The sand surface: a patch of random heights that follows a point.
class ISandManager {
 public:
  virtual ~ISandManager() = default;
  /// Moves the patch to the multiple of 20 nearest (x, z); non-finite input is refused.
  virtual void NewCenter(float x, float z) = 0;
  virtual engine::Vec3 Get_PosWave(engine::Vec3 pos) = 0;
  virtual engine::Vec3 Get_Normal(engine::Vec3 pos) = 0;
  virtual bool IS_CenterSand(engine::Vec3 pos) = 0;
};

}  // namespace zonehold
