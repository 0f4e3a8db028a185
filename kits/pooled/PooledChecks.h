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

/// The factory of `F` in `c`, or null with a log line naming the manager that needs it.
template <class F, class C>
F* FactoryOrLog(C& c, const char* manager, const char* id = nullptr) {
  F* f = id ? c.template TryResolveId<F>(id) : c.template TryResolve<F>();
  if (!f) engine::Log::Error("{}: no factory{}{} is bound; it makes nothing", manager, id ? " " : "", id ? id : "");
  return f;
}

}  // namespace zonehold
