#pragma once
#include "kits/pooled/AbstractEffect.h"

namespace engine {
class MeshRenderer;
struct Material;
}  // namespace engine

namespace zonehold {

/// Rises to world height 10 over 2 s and goes back then.
class Effect_balloonUp : public AbstractEffect {
 public:
  static constexpr float kTopY = 10;
  static constexpr float kSeconds = 2;
  engine::MeshRenderer* _renderer = nullptr;

  void Show(engine::Vec3 pos) override;
  void SetMat(const engine::Material& material);

 protected:
  void OnCreate() override;
};

}  // namespace zonehold
