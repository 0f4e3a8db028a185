#pragma once
#include "engine/core/Math.h"
#include "framework/core/ObserverList.h"
#include "kits/cubes/CubeConfig.h"
#include "kits/cubes/IOnCubeStopFar.h"

namespace engine {
class Object;
}

namespace zonehold {

class AbstractCube;

class ICubeManager {
 public:
  virtual ~ICubeManager() = default;
  virtual ObserverList<IOnCubeStopFar>& OnCubeStopFar() = 0;
  virtual const CubeConfig& cubeConfig() const = 0;
  /// A cube of `levelCube` from the pool, live; null when the kit has no pool.
  virtual AbstractCube* Creat(int levelCube) = 0;
  virtual void Del(AbstractCube* cube) = 0;
  /// `cube` touched `GameElement` on the play layer: a merge, a figure hit, or nothing.
  virtual void CubeToGameElement(AbstractCube* cube, engine::Object* GameElement) = 0;
  /// The nearest other cube of its level in play within 10 units, or the zero vector.
  virtual engine::Vec3 FindByFriendCube(AbstractCube* cube) = 0;
  /// Replaces a live cube by a hopping one of the next level.
  virtual void NextLevelCube(AbstractCube* cube) = 0;
  /// A launched cube came to rest.
  virtual void CubeStop(AbstractCube* cube) = 0;
};

}  // namespace zonehold
