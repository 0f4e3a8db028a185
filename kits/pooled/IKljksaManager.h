#pragma once
#include "engine/core/Math.h"

namespace zonehold {

class AbstractKljksa;

class IKljksaManager {
 public:
  virtual ~IKljksaManager() = default;
  /// A splat shown at `pos`; it goes back by itself after 5 s. Null when the kit has no pool.
  virtual AbstractKljksa* Creat(engine::Vec3 pos, engine::Vec3 scale, engine::Vec3 color) = 0;
  /// Does nothing: a splat always runs its 5 s.
  virtual void Del(AbstractKljksa* kljksa) = 0;
};

}  // namespace zonehold
