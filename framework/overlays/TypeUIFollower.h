#pragma once
#include <cstdint>

namespace zonehold {

/// The kinds of follower elements pinned over world objects.
enum class TypeUIFollower : int32_t {
  not_ = 0,
  stdImg = 1,
  stdInt = 2,
  stdRound = 3,
  hpWall = 4,
  stop = 5,
  noWay = 6,
  hpBase = 8,
  hpStd = 9,
  LabelWaitMy = 10,
  LabelWaitEnemy = 11,
  LabelTargetMy = 12,
  LabelTargetEnemy = 13,
  actionTarget_Just = 21,
  actionTarget_Activ = 22,
  actionHeal_Just = 23,
  actionHeal_Activ = 24,
  viewRank = 50,
  viewRank_update = 51,
  processHouse = 61,
  xClone = 62,
  Naprav_360 = 71,
  ViewCount = 81,
};

}  // namespace zonehold
