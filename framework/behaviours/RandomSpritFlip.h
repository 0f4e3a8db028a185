#pragma once
// At start, flips the first sprite in its hierarchy at random on the chosen axes (even odds each),
// then removes itself.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/util/Rand.h"

namespace zonehold {

class RandomSpritFlip : public AbstractBehaviour {
 public:
  bool isX = false, isY = false;

  void OnStart() override {
    if (auto* s = object().FindInChildren<engine::SpriteRenderer>(true)) {
      if (isX) s->flipX = looks().Bool(50);
      if (isY) s->flipY = looks().Bool(50);
    }
    Destroy();
  }
};

}  // namespace zonehold
