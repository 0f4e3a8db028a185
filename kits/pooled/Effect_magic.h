#pragma once
#include "kits/pooled/AbstractEffect.h"

namespace engine {
class ParticleBurst;
}

namespace zonehold {

/// Plays its particles at a scale and goes back 3 s of real time later.
class Effect_magic : public AbstractEffect {
 public:
  static constexpr float kRealSeconds = 3;
  engine::ParticleBurst* _particleSystem = nullptr;

  void Show(engine::Vec3 pos) override { Place(pos); }
  void Go_NewScale(float scale);

 protected:
  void OnCreate() override;
};

}  // namespace zonehold
