#pragma once
#include "kits/pooled/SteeredBullet.h"

namespace engine {
class MeshRenderer;
}

namespace zonehold {

/// A shot of one renderer; its whitening ends with its colour tween.
class Bullet_oneMat : public SteeredBullet {
 public:
  engine::MeshRenderer* _renderer = nullptr;

  Bullet_oneMat() { whiteningEnd_ = WhiteningEnd::ByColourTween; }
  bool Order(WhereTargetBullet w) override { return OrderPlain(w); }

 protected:
  void OnCreate() override;
};

}  // namespace zonehold
