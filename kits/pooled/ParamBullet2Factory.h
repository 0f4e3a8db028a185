#pragma once
#include "engine/core/Math.h"

namespace zonehold {

/// What a straight shot is spawned with: two world points.
struct ParamBullet2Factory {
  engine::Vec3 posStart;
  engine::Vec3 posFinish;
};

}  // namespace zonehold
