#pragma once
#include "kits/breaking/TypeBackWall.h"
#include "kits/breaking/TypeBreakOb.h"

namespace zonehold {

/// How an object wants to be broken.
class IBreakObTarget {
 public:
  virtual ~IBreakObTarget() = default;
  /// The object goes when the break is done (else it stays, rebuilt from what is left).
  virtual bool IS_NEED_DEL_OB() const = 0;
  virtual TypeBackWall TYPE_BACK_WALL_OSKOL() const = 0;
  virtual TypeBackWall TYPE_BACK_WALL_STAND() const = 0;
  /// Inset of a fat shell, in mesh units.
  virtual float WIDTH_WALL() const = 0;
  virtual TypeBreakOb TYPE_BREAK_OB() const = 0;
  /// Extent of the pattern around an impact, in boxes.
  virtual int COUNT_POWER_BOX() const = 0;
  /// Edge of a box, in world units along the object's X axis.
  virtual float LENGTH_POWER_BOX() const = 0;
};

}  // namespace zonehold
