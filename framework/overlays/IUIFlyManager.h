#pragma once
// The overlay service that flies icons to the counters.
#include <memory>

#include "engine/core/Transform.h"
#include "framework/overlays/TypeUIFly.h"

namespace zonehold {

class FlyScript;

class IUIFlyManager {
 public:
  virtual ~IUIFlyManager() = default;
  /// A new, empty flight of icons of `typeUIFly`, kept until it is destroyed (or the manager is).
  virtual std::shared_ptr<FlyScript> CreateFly(TypeUIFly typeUIFly) = 0;
  /// Cancels a kept flight and forgets it; a flight not kept is left alone.
  virtual void DestroyFly(FlyScript& flyScript) = 0;
  /// The counter's transform; out_of_range for a kind the scene does not list.
  virtual engine::Transform& Get_target(TypeUIFly_target typeUIFly_target) = 0;
};

}  // namespace zonehold
