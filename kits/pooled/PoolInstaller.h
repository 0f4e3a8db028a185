#pragma once
// Base of the kits' installers: while its container installs it binds the kit's factory `F` to a
// memory pool of `poolSize` instances (an initial size, not a limit) of its template, made under its
// own object, optionally under a text identifier. A template the world does not know is logged and
// binds nothing, so the kit's manager finds no factory and fails the scene's build.
#include <memory>
#include <string>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryPool.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/pools/PoolSize.h"

namespace zonehold {

template <class F>
class PoolInstaller : public AbstractBehaviour, public engine::IInstaller {
 public:
  int poolSize = 100;

  void InstallBindings(engine::Container& container) override { Bind(container, TemplateName(), poolSize, {}); }
  void UninstallBindings() override { bound_.reset(); }
  /// The pool, once bound.
  typename F::Pool* BoundPool() const { return bound_ ? &bound_->pool() : nullptr; }

 protected:
  /// The editor field that names the template.
  virtual const std::string& TemplateName() const = 0;
  void OnCreate() override {
    if (bound_) bound_->pool().Fill();
  }
  void Bind(engine::Container& container, const std::string& templateName, int size, const std::string& id) {
    if (!runtime().HasTemplate(templateName)) {
      engine::Log::Error("{}: no template \"{}\"; its pool is not made", Path(), templateName);
      return;
    }
    size = PoolSize(size, Path());
    bound_ = std::make_unique<engine::BoundPool<F>>(container, runtime(), object(), templateName, size, id);
  }

 private:
  std::unique_ptr<engine::BoundPool<F>> bound_;
};

}  // namespace zonehold
