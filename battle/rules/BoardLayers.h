#pragma once
// The board's physics layers by name, as the world's layer table numbers them.
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Physics2D.h"

namespace zonehold {

struct BoardLayers {
  /// Puts `o` on the layer `name` (nothing without a physics world).
  static void Set(engine::Object& o, std::string_view name) {
    if (engine::Physics2D* p = engine::Physics2D::Find(o.scene().runtime())) {
      int layer = p->Layers().NameToLayer(name);
      if (layer >= 0) o.SetLayer(layer);
    }
  }
};

}  // namespace zonehold
