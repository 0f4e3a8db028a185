#pragma once
#include "framework/core/AbstractBehaviour.h"
#include "kits/breaking/IBreakObTarget.h"

namespace zonehold {

/// The break settings of a breakable object (it also needs a mesh renderer). After a partial break
/// has rebuilt what stands, the breaking service sets both shells to not_.
class BreakObTarget : public AbstractBehaviour, public IBreakObTarget {
 public:
  bool isNeedDelOb = true;
  TypeBackWall typeBackWallOskol = TypeBackWall::fat;
  TypeBackWall typeBackWallStand = TypeBackWall::thin;
  float widthWall = 0.2f;
  TypeBreakOb typeBreakOb = TypeBreakOb::part;
  int countPowerBox = 5;
  float lengthPowerBox = 1.5f;

  bool IS_NEED_DEL_OB() const override { return isNeedDelOb; }
  TypeBackWall TYPE_BACK_WALL_OSKOL() const override { return typeBackWallOskol; }
  TypeBackWall TYPE_BACK_WALL_STAND() const override { return typeBackWallStand; }
  float WIDTH_WALL() const override { return widthWall; }
  TypeBreakOb TYPE_BREAK_OB() const override { return typeBreakOb; }
  int COUNT_POWER_BOX() const override { return countPowerBox; }
  float LENGTH_POWER_BOX() const override { return lengthPowerBox; }
};

}  // namespace zonehold
