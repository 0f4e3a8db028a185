#pragma once
#include "engine/core/Object.h"
#include "kits/cutting/ISplitTarget.h"
#include "kits/cutting/KordinataSplit.h"

namespace zonehold {

/// Cuts a target's mesh across a local axis plane. Each returns nothing (null or false) and changes
/// nothing when the target cannot be cut (logged).
class ISplitManager {
 public:
  virtual ~ISplitManager() = default;
  /// Cuts the target in two capped halves: the target keeps the lower side, the new piece the upper.
  virtual engine::Object* Cat_2part(ISplitTarget& splitTarget, KordinataSplit kordinataSplit, float valueSplit) = 0;
  /// A new piece of the side above the plane with its cut edge flattened to local height 0; null
  /// when the mesh lies wholly below the plane. The target stays.
  virtual engine::Object* Crush_1piece(ISplitTarget& splitTarget, KordinataSplit kordinataSplit, float valueSplit) = 0;
  /// A new piece of the open slab between two planes, its collider stretched; the target stays.
  virtual engine::Object* Crush_2piece(ISplitTarget& splitTarget, KordinataSplit kordinataSplit, float valueSplit_min,
                                       float valueSplit_max) = 0;
  /// Trims the target to its capped side below the plane; false when the mesh lies wholly below.
  virtual bool Crush_3pieceMain(ISplitTarget& splitTarget, KordinataSplit kordinataSplit, float valueSplit) = 0;
};

}  // namespace zonehold
