/*
 * Builds a pool for each usable row of the effect table, then fills the pools when the installer
 * is created. A bad row is logged and skipped, so the others still get theirs. Bindings must be
 * installed before OnCreate, which fills only the pools present by then.
 */
#include "kits/pooled/EffectFactory.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "framework/pools/PoolSize.h"

namespace zonehold {

void EffectFactory::InstallBindings(engine::Container& container) {
  for (const EffectSablon& row : effectSablonS) {
    std::string id = TypeEffectName(row.typeEffect);
    if (id.empty()) {
      engine::Log::Error("{}: a row of kind {} is no effect kind; skipped", Path(), static_cast<int>(row.typeEffect));
      continue;
    }
    // The kind gives the binding its id, so it may have one pool only. A row skipped for a missing
    // template does not count, and a later row of the same kind can still supply the pool.
    if (PoolOf(row.typeEffect)) {
      engine::Log::Error("{}: a second row of {}; skipped", Path(), id);
      continue;
    }
    if (!runtime().HasTemplate(row.prefabEffect)) {
      engine::Log::Error("{}: no template \"{}\" for {}; its pool is not made", Path(), row.prefabEffect, id);
      continue;
    }
    pools_.emplace_back(row.typeEffect, std::make_unique<engine::BoundPool<AbstractEffect::Factory>>(
                                            container, runtime(), object(), row.prefabEffect,
                                            PoolSize(row.poolSize, Path() + " " + id), id));
  }
}

void EffectFactory::OnCreate() {
  for (auto& [type, bound] : pools_) bound->pool().Fill();
}

AbstractEffect::Pool* EffectFactory::PoolOf(TypeEffect t) const {
  for (auto& [type, bound] : pools_)
    if (type == t) return &bound->pool();
  return nullptr;
}

}  // namespace zonehold
