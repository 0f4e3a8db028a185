#pragma once
// A plain rectangle by its bounds.
#include "engine/core/Math.h"

namespace zonehold {

struct MyRect {
  float Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0;

  MyRect() = default;
  MyRect(engine::Vec2 min, engine::Vec2 max) : Xmin(min.x), Ymin(min.y), Xmax(max.x), Ymax(max.y) {}
  MyRect(float xmin, float ymin, float xmax, float ymax) : Xmin(xmin), Ymin(ymin), Xmax(xmax), Ymax(ymax) {}

  /// True when the point lies inside, all four bounds included.
  static bool IsPointInMyRect(const MyRect& r, engine::Vec2 p) {
    return p.x >= r.Xmin && p.x <= r.Xmax && p.y >= r.Ymin && p.y <= r.Ymax;
  }
};

}  // namespace zonehold
