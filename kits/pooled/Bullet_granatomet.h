#pragma once
#include <array>

#include "engine/physics3d/Contact3D.h"
#include "kits/pooled/SteeredBullet.h"

namespace engine {
class Physics3D;
}

namespace zonehold {

/// The grenade: explodes on nearly anything and tells every target around its point of impact.
class Bullet_granatomet : public SteeredBullet {
 public:
  static constexpr float RADIUS_VZRIVA = 0.5f;
  std::array<engine::QueryHit3D, 10> resultsTargetS{};

  Bullet_granatomet() { turnsToAim_ = true; }
  void Inject(engine::Container& c) override;
  bool Order(WhereTargetBullet w) override;
  void OnCollisionEnter(const engine::Contact3D& contact) override;

 private:
  engine::Physics3D* physics_ = nullptr;
};

}  // namespace zonehold
