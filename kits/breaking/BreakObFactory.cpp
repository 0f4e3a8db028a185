/*
 * Replaces the fragment pool at each install; the old one is released first, since assignment
 * alone would build the new pool beside it.
 */
#include "kits/breaking/BreakObFactory.h"

#include "engine/core/Object.h"
#include "framework/pools/PoolSize.h"

namespace zonehold {

void BreakObFactory::InstallBindings(engine::Container& container) {
  bound_.reset();
  bound_ = std::make_unique<engine::BoundPool<AbstractBreakOb::Factory>>(container, runtime(), object(),
                                                                          PrefabBreakOb, PoolSize(poolSize, Path()));
}

}  // namespace zonehold
