#pragma once
#include <vector>

#include "kits/pooled/SteeredBullet.h"

namespace engine {
class Renderer;
class MeshRenderer;
}  // namespace engine

namespace zonehold {

/// A shot that whitens every mesh renderer on it and below it.
class Bullet_moreMat : public SteeredBullet {
 public:
  std::vector<engine::MeshRenderer*> _rendererS;

  bool Order(WhereTargetBullet w) override { return OrderPlain(w); }

 protected:
  void OnCreate() override;
};

}  // namespace zonehold
