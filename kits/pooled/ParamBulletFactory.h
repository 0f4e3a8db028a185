#pragma once
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace zonehold {

/// What a shot is spawned with.
struct ParamBulletFactory {
  engine::Vec3 posStart;
  engine::Vec3 posFinish;
  engine::Transform* parent = nullptr;
};

}  // namespace zonehold
