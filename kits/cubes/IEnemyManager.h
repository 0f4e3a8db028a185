/*
 * Lets enemies join and leave the count, and lets observers follow its changes and the last death,
 * without depending on the class that keeps the registry.
 */
#pragma once
#include "framework/core/ObserverList.h"
#include "kits/cubes/IOnAllEnemysDie.h"
#include "kits/cubes/IOnChangeCountEnemy.h"

namespace zonehold {

class IEnemy;

class IEnemyManager {
 public:
  virtual ~IEnemyManager() = default;
  virtual ObserverList<IOnChangeCountEnemy>& OnChangeCountEnemy() = 0;
  virtual ObserverList<IOnAllEnemysDie>& OnAllEnemysDie() = 0;
  virtual int GetCountEnemy() const = 0;
  virtual void EnemyDie(IEnemy* enemy) = 0;
  virtual void EnemyAdd(IEnemy* enemy) = 0;
};

}  // namespace zonehold
