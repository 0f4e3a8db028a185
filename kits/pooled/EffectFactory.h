#pragma once
#include <memory>
#include <vector>

#include "engine/core/MemoryPool.h"
#include "framework/core/AbstractBehaviour.h"
#include "kits/pooled/AbstractEffect.h"
#include "kits/pooled/EffectSablon.h"

namespace zonehold {

/// Installs one pool per row of its table, each bound under the name of the row's kind.
class EffectFactory : public AbstractBehaviour, public engine::IInstaller {
 public:
  std::vector<EffectSablon> effectSablonS;

  void InstallBindings(engine::Container& container) override;
  void UninstallBindings() override { pools_.clear(); }
  /// The pool of a kind, once bound; null otherwise.
  AbstractEffect::Pool* PoolOf(TypeEffect t) const;

 protected:
  void OnCreate() override;

 private:
  std::vector<std::pair<TypeEffect, std::unique_ptr<engine::BoundPool<AbstractEffect::Factory>>>> pools_;
};

}  // namespace zonehold
