#pragma once
#include "kits/pooled/ParamBullet2Factory.h"
#include "kits/pooled/PooledItem.h"

namespace zonehold {

/// A pooled straight shot.
class AbstractBullet2 : public PooledItem<AbstractBullet2, ParamBullet2Factory> {};

}  // namespace zonehold
