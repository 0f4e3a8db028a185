#pragma once
// The battle camera service: the real camera other parts turn screen points into ground points
// with.
#include "framework/core/AbstractService.h"

namespace engine {
class Camera;
}

namespace zonehold {

class CameraMM : public AbstractService<CameraMM> {
 public:
  /// The real camera, looking at the ground plane z = 0.
  engine::Camera* myCamera = nullptr;
};

}  // namespace zonehold
