#pragma once
// The centre of a surface's patch from a follower's point: the nearest multiple of `step` (halves
// to the even one), from a single-precision quotient, saturated to the 32-bit range.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace zonehold {

inline bool SurfaceCentre(float x, float z, int step, const char* who, int& outX, int& outZ) {
  if (!std::isfinite(x) || !std::isfinite(z)) {
    engine::Log::Warning("{}: centre ({}, {}) is not finite; refused", who, x, z);
    return false;
  }
  auto round = [step](float v) {
    double r = std::nearbyint(static_cast<double>(v / static_cast<float>(step)));
    const double lo = double(std::numeric_limits<int>::min() / step), hi = double(std::numeric_limits<int>::max() / step);
    r = r < lo ? lo : (r > hi ? hi : r);
    return static_cast<int>(r) * step;
  };
  outX = round(x);
  outZ = round(z);
  return true;
}

}  // namespace zonehold
