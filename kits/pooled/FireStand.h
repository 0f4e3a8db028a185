#pragma once
#include "kits/pooled/BurstItem.h"
#include "kits/pooled/IFireStand.h"

namespace zonehold {

/// A pooled standing fire: it burns until a caller that holds it disposes it.
class FireStand : public BurstItem<FireStand>, public IFireStand {
 public:
  void Dispose() override { BurstItem<FireStand>::Dispose(); }
};

}  // namespace zonehold
