#pragma once
// At start, turns its object about each chosen axis by a random angle from 0 to 360 degrees
// (x, then y, then z; world or local axes), then removes itself.
#include "engine/core/Object.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/util/Rand.h"
#include "framework/util/Space.h"

namespace zonehold {

class RandomRot : public AbstractBehaviour {
 public:
  bool rotX = false, rotY = false, rotZ = false;
  Space space = Space::World;

  void OnStart() override {
    const engine::Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const bool on[3] = {rotX, rotY, rotZ};
    for (int i = 0; i < 3; ++i) {
      if (!on[i]) continue;
      engine::Quat turn = engine::Quat::AngleAxis(looks().Float(0, 360), axes[i]);
      engine::Transform& t = transform();
      if (space == Space::World) t.SetRotation(turn * t.Rotation());
      else t.SetLocalRotation(t.LocalRotation() * turn);
    }
    Destroy();
  }
};

}  // namespace zonehold
