#pragma once
// At start, with `isStoronRavni`, gives its object one random uniform scale from `randMinMax`;
// then removes itself (also without the flag).
#include "engine/core/Object.h"
#include "framework/util/Rand.h"

namespace zonehold {

class RandomScale : public engine::Component {
 public:
  bool isStoronRavni = false;
  engine::Vec2 randMinMax{1, 2};

  void OnStart() override {
    if (isStoronRavni) {
      float s = Rand::Looks(runtime()).Float(randMinMax.x, randMinMax.y);
      transform().SetLocalScale({s, s, s});
    }
    Destroy();
  }
};

}  // namespace zonehold
