#pragma once
#include <vector>

#include "kits/pooled/SteeredBullet.h"

namespace engine {
class MeshRenderer;
class ParticleBurst;
}  // namespace engine

namespace zonehold {

/// A spinning shot with sparks: it whitens the renderers it lists and its sparks stop when it goes
/// inert.
class Bullet_moreMat_iskra : public SteeredBullet {
 public:
  static constexpr float kSpin = 20;
  std::vector<engine::MeshRenderer*> _rendererS;
  std::vector<engine::ParticleBurst*> _particleSystem;

  bool Order(WhereTargetBullet w) override { return OrderPlain(w); }

 protected:
  void OnCreate() override;
  void Launched() override;
  void OnWhiteningEnd() override;
  void OnReturn() override;
};

}  // namespace zonehold
