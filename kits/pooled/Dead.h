#pragma once
#include "kits/pooled/AbstractDead.h"

namespace engine {
class Body3D;
}

namespace zonehold {

/// A body thrown at 20 units per second; it lies where it falls until its manager deletes it.
class Dead : public AbstractDead {
 public:
  static constexpr float kSpeed = 20;
  engine::Body3D* _rigidbody = nullptr;

  void Fly(engine::Vec3 posMir, engine::Vec3 dir) override;

 protected:
  void OnCreate() override;
};

}  // namespace zonehold
