#pragma once
#include <memory>
#include <string>

#include "engine/core/Container.h"
#include "engine/core/MemoryPool.h"
#include "framework/core/AbstractBehaviour.h"
#include "kits/breaking/AbstractBreakOb.h"

namespace zonehold {

/// The installer of the fragment pool: binds AbstractBreakOb::Factory in its scene's container to a
/// pool of `poolSize` fragments made from the template `PrefabBreakOb`, kept under this object.
class BreakObFactory : public AbstractBehaviour, public engine::IInstaller {
 public:
  explicit BreakObFactory(int size = 100) : poolSize(size) {}

  int poolSize;
  std::string PrefabBreakOb = "BreakOb";

  void InstallBindings(engine::Container& container) override;
  void UninstallBindings() override { bound_.reset(); }
  AbstractBreakOb::Pool* BoundPool() { return bound_ ? &bound_->pool() : nullptr; }

 protected:
  void OnDestroy() override { UninstallBindings(); }

 private:
  std::unique_ptr<engine::BoundPool<AbstractBreakOb::Factory>> bound_;
};

}  // namespace zonehold
