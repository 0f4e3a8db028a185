#pragma once
#include "kits/pooled/SteeredBullet.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace zonehold {

/// The arrow: flies without gravity, passes through `ignor` targets, sticks in enemies and objects.
class Bullet_strela : public SteeredBullet {
 public:
  static constexpr engine::Vec3 kStuckOffset{0, 0, 0.2f};
  /// The tip: explosions and the point reported to targets.
  engine::Transform* pointFire = nullptr;
  engine::MeshRenderer* _renderer = nullptr;
  /// The visible arrow (a child), pushed forward when the arrow stops.
  engine::Transform* visual = nullptr;

  Bullet_strela() {
    turnsToAim_ = true;
    arrow_ = true;
  }
  bool Order(WhereTargetBullet w) override;
  engine::Vec3 GetPos() const override;
  void OnTriggerEnter(const engine::Contact3D& contact) override;
  /// Only trigger contacts hit.
  void OnCollisionEnter(const engine::Contact3D&) override {}

 protected:
  void OnCreate() override;
  void Stuck() override;
  void OnReturn() override;
};

}  // namespace zonehold
