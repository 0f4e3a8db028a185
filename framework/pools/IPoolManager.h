#pragma once
// Pools of ready-made copies of short-lived scene objects, by kind.
#include "engine/core/Math.h"
#include "framework/pools/TypePool.h"

namespace engine {
class Object;
}

namespace zonehold {

class IPoolManager {
 public:
  virtual ~IPoolManager() = default;
  /// A free copy of the kind (a new one when none is free), placed at `posMir`, activated and shown.
  /// A kind without a prototype throws std::out_of_range.
  virtual engine::Object& Get_element(TypePool typePool, engine::Vec3 posMir) = 0;
  virtual engine::Object& Get_element(TypePool typePool, engine::Vec3 posMir, engine::Quat rotMir) = 0;
  /// Hands a copy back: hidden, moved under the pool, deactivated, free again. An object the pool
  /// did not make throws std::out_of_range; a copy that is already free is left as it is (logged).
  virtual void DoHide(engine::Object& element) = 0;
  /// How many times the copy has been handed out; a timed hand-back compares it to know that the
  /// copy is still with the user it was handed to. 0 for an object the pool did not make.
  virtual unsigned UseCount(const engine::Object& element) const = 0;
};

}  // namespace zonehold
