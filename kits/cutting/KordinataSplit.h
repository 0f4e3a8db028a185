#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace zonehold {

/// The local axis a cut is made across.
enum class KordinataSplit : int32_t { XXX = 0, YYY = 1, ZZZ = 2 };

/// `v`'s coordinate on `axis`.
inline float AxisOf(engine::Vec3 v, KordinataSplit axis) {
  return axis == KordinataSplit::XXX ? v.x : (axis == KordinataSplit::YYY ? v.y : v.z);
}
inline float& AxisRef(engine::Vec3& v, KordinataSplit axis) {
  return axis == KordinataSplit::XXX ? v.x : (axis == KordinataSplit::YYY ? v.y : v.z);
}

}  // namespace zonehold
