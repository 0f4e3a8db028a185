#pragma once
#include "engine/core/Math.h"
#include "kits/pooled/PooledItem.h"

namespace zonehold {

/// A pooled splat.
class AbstractKljksa : public PooledItem<AbstractKljksa> {
 public:
  /// Shows the splat at `pos` with local scale `scale` and colour `color` (rgb; alpha 0).
  virtual void Show(engine::Vec3 pos, engine::Vec3 scale, engine::Vec3 color) = 0;
};

}  // namespace zonehold
