#pragma once
#include "kits/pooled/BurstItem.h"
#include "kits/pooled/IFireBoom.h"

namespace zonehold {

/// A pooled explosion: its particles play while it is out.
class FireBoom : public BurstItem<FireBoom>, public IFireBoom {
 public:
  void Dispose() override { BurstItem<FireBoom>::Dispose(); }
};

}  // namespace zonehold
