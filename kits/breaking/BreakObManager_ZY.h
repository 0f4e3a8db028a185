#pragma once
#include "kits/breaking/BreakObManager.h"

namespace zonehold {

/// The slab variant: a partial break reaches kSlabCount cubes along Y and Z from every X column,
/// and an immediate break's rebuilt remnant becomes solid on the layer kStandLayer.
class BreakObManager_ZY : public BreakObManager {
 public:
  BreakObManager_ZY() : BreakObManager(true) {}
};

}  // namespace zonehold
