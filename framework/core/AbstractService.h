#pragma once
// Base of every service: a scene component that is also an installer of its container and binds its
// own instance as `T` while the container installs, before any component is injected. `T` is the
// interface a framework service is reached by (ISceneStateManager) or, for game services and stores,
// the service's own class. Services that load or build state override InstallBindings, call this
// base first and then do their work. The binding is withdrawn when the service is freed (also when
// its object was never active, so it was never created), so the container never hands out a freed
// service; subclasses that override OnDestroy call this base.
#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/core/TypeName.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

template <class T>
class AbstractService : public AbstractBehaviour, public engine::IInstaller {
 public:
  void InstallBindings(engine::Container& container) override {
    T* self = dynamic_cast<T*>(this);
    if (!self) throw std::logic_error(Name() + " is not a " + engine::TypeName<T>());
    container.Bind<T>(*self);
    boundIn_ = &container;
    boundAs_ = self;
  }

  void UninstallBindings() override {
    if (boundIn_) boundIn_->Unbind<T>(*boundAs_);
    boundIn_ = nullptr;
  }

  /// Ends every subscription the service holds.
  void ObserversClear() {
    if (HasObservers()) Observers().Clear();
  }

 protected:
  void OnDestroy() override { UninstallBindings(); }

 private:
  engine::Container* boundIn_ = nullptr;
  T* boundAs_ = nullptr;
};

}  // namespace zonehold
