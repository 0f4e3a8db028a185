#pragma once
#include "engine/core/Math.h"
#include "kits/breaking/AbstractBreakOb.h"

namespace zonehold {

/// A fragment that is also pushed away along world +Z (and a little up) when it is shown at once;
/// shown at the finish of a prepared break it only falls.
class BreakOb_goZ : public AbstractBreakOb {
 public:
  static constexpr engine::Vec3 kPush{0, 50, 500};
  void ShowOnScane() override {
    PlaceAndRelease();
    if (Body()) Body()->AddImpulse(kPush);
  }
};

}  // namespace zonehold
