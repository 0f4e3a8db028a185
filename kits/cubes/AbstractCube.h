#pragma once
#include "engine/core/Transform.h"
#include "kits/pooled/PooledItem.h"

namespace zonehold {

/// A pooled merge cube. Cubes placed in the scene take part too; they are destroyed where pooled
/// cubes go back to their pool.
class AbstractCube : public PooledItem<AbstractCube> {
 public:
  bool isCubeFromFabrika = true;
  bool isCubePlay = true;
  int levelCube = 0;

  void OnSpawned(Pool& from) override {
    PooledItem::OnSpawned(from);
    isCubePlay = true;
  }
  /// Grows from half size to full over `dur` seconds.
  virtual void ShowSize(float dur) = 0;
  /// Held under `parent` while the player aims: kinematic, out of play.
  virtual void InHold(engine::Transform* parent) = 0;
  /// Launched along its forward direction, into play.
  virtual void GoForward() = 0;
  /// Hops toward the nearest figure or cube of its level.
  virtual void Jump() = 0;
  /// Takes a level and its look; a level outside the config is logged and ignored.
  virtual void SetLevelCube(int newLevelCube) = 0;
};

}  // namespace zonehold
