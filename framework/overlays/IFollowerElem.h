#pragma once
// A UI element drawn over a world object by the follower service.
#include "engine/core/Math.h"
#include "framework/overlays/IUIElemExtension.h"
#include "framework/overlays/TypeUIFollower.h"

namespace engine {
class Object;
}

namespace zonehold {

class IFollowerElem : public virtual IUIElemExtension {
 public:
  virtual TypeUIFollower typeUIFollower() const = 0;
  /// Copies made at the service's start.
  virtual int countPool() const = 0;
  /// World offset added to the followed position.
  virtual engine::Vec3 offsetMir() const = 0;
  virtual void OnShow() = 0;
  virtual void OnHide() = 0;
  virtual engine::Object& GetGameObject() = 0;
};

}  // namespace zonehold
