/*
 * Keeps the registered enemies and sends observers their number. Both EnemyAdd and EnemyDie update
 * the registry before they notify, so an observer that asks for the count sees the new one.
 */
#pragma once
#include "framework/core/AbstractService.h"
#include "kits/cubes/IEnemyManager.h"
#include "kits/cubes/Registry.h"

namespace zonehold {

/// The enemy registry: the figure registry's twin, except that a death does not destroy the enemy.
class EnemyManager : public AbstractService<IEnemyManager>, public IEnemyManager {
 public:
  Registry<IEnemy> enemyS;

  ObserverList<IOnChangeCountEnemy>& OnChangeCountEnemy() override { return onChange_; }
  ObserverList<IOnAllEnemysDie>& OnAllEnemysDie() override { return onAll_; }
  int GetCountEnemy() const override { return enemyS.Count(); }
  void EnemyDie(IEnemy* enemy) override {
    // An enemy that isn't registered, or is reported dead twice, causes no notice.
    if (!enemyS.Remove(enemy)) return;
    for (IOnChangeCountEnemy& o : onChange_.Enumerate()) o.Do(enemyS.Count());
    // Counted again after the notices, so an enemy added by an observer holds back the final one.
    if (enemyS.Count() == 0)
      for (IOnAllEnemysDie& o : onAll_.Enumerate()) o.Do();
  }
  void EnemyAdd(IEnemy* enemy) override {
    enemyS.Add(enemy);
    for (IOnChangeCountEnemy& o : onChange_.Enumerate()) o.Do(enemyS.Count());
  }

 private:
  ObserverList<IOnChangeCountEnemy> onChange_;
  ObserverList<IOnAllEnemysDie> onAll_;
};

}  // namespace zonehold
