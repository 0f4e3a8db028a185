#pragma once
// Input checks the kits share: points and directions must be finite numbers.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace zonehold {

inline bool IsFinite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// True when `v` is finite; otherwise logs that `who` refused it.
inline bool AcceptPoint(engine::Vec3 v, const char* who, const char* what) {
  if (IsFinite(v)) return true;
  engine::Log::Warning("{}: {} ({}, {}, {}) is not a finite point; refused", who, what, v.x, v.y, v.z);
  return false;
}

}  // namespace zonehold
