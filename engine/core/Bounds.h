#pragma once
// An axis-aligned box: a centre and half sizes (extents), with its corners and size derived.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;

  constexpr Vec3 Min() const { return center - extents; }
  constexpr Vec3 Max() const { return center + extents; }
  constexpr Vec3 Size() const { return extents * 2; }
  /// The box from `min` to `max`.
  static constexpr Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  /// Whether `p` lies inside or on the box.
  constexpr bool Contains(Vec3 p) const {
    Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    Vec3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
    return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y && a.z <= d.z && c.z <= b.z;
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
