#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "kits/breaking/HandleLazyBreakOb.h"

namespace zonehold {

/// Breaks scene objects that carry break settings into physics fragments.
class IBreakObManager {
 public:
  virtual ~IBreakObManager() = default;
  /// Breaks `GOB` now; `posMirBoom` (world space) is the impact point of a partial break.
  virtual void BreakObject(engine::Object& GOB, engine::Vec3 posMirBoom) = 0;
  /// Starts a prepared break: its fragments are built over the next frames and parked until
  /// BreakObject_LazyFinish. Null for an object without break settings.
  virtual std::shared_ptr<HandleLazyBreakOb> BreakObject_LazyStart(engine::Object& GOB, engine::Vec3 posMirBoom) = 0;
  /// Finishes a prepared break: its fragments show and the object goes or is rebuilt, now or as
  /// soon as everything is built. Nothing for a handle that is not pending.
  virtual void BreakObject_LazyFinish(const std::shared_ptr<HandleLazyBreakOb>& handleLazyBreakOb) = 0;
};

}  // namespace zonehold
