#pragma once
#include "kits/pooled/PooledItem.h"

namespace zonehold {

class ZonaPasser;
class ZonaPasserWalk;

/// A pooled passer-by.
class AbstractPasser : public PooledItem<AbstractPasser> {
 public:
  /// Runs from a random point of `fromZP` toward `toZP`, and on from zone to zone.
  virtual void Run(ZonaPasser* fromZP, ZonaPasser* toZP) = 0;
  /// Wanders inside the walk zone.
  virtual void Walk(ZonaPasserWalk* ZPW) = 0;
};

}  // namespace zonehold
