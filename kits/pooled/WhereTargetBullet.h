#pragma once

namespace zonehold {

/// What a target is, as the shots see it.
enum class WhereTargetBullet : int {
  not_ = 0,  // no target component
  needDel = 10,
  wall = 20,
  enemyStaticElive = 30,
  enemyStaticDie = 40,
  enemyDinamicElive = 50,
  enemyDinamicDie = 60,
  objectStaticElive = 70,
  objectStaticDie = 80,
  ignor = 100,
};

/// The four enemy kinds and the two object kinds.
inline bool IsEnemyOrObject(WhereTargetBullet w) {
  int v = static_cast<int>(w);
  return v >= 30 && v <= 80;
}

}  // namespace zonehold
