#pragma once
// Base of every service: a scene component that is also an installer of its container and binds its
// own instance as `T` while the container installs, before any component is injected. `T` is the
// interface a framework service is reached by (ISceneStateManager) or, for game services and stores,
// the service's own class. Services that load or build state override InstallBindings, call this
// base first and then do their work. The binding is withdrawn when the service is freed (also when
// its object was never active, so it was never created), so the container never hands out a freed
// service; subclasses that override OnDestroy call this base. Services that outlive scene loads
// install through InstallKept (see flow/KeptRoot.h).
// `Also` (none by default) are interfaces the service implements besides `T`, through which the
// layers below it reach it; they are bound and withdrawn with `T`.
#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/core/TypeName.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

template <class T, class... Also>
class AbstractService : public AbstractBehaviour, public engine::IInstaller {
 public:
  void InstallBindings(engine::Container& container) override {
    T* self = dynamic_cast<T*>(this);
    if (!self) throw std::logic_error(Name() + " is not a " + engine::TypeName<T>());
    container.Bind<T>(*self);
    (container.Bind<Also>(static_cast<Also&>(*self)), ...);
    boundIn_ = &container;
    boundAs_ = self;
  }

  void UninstallBindings() override {
    if (boundIn_) {
      boundIn_->Unbind<T>(*boundAs_);
      (boundIn_->Unbind<Also>(static_cast<Also&>(*boundAs_)), ...);
    }
    boundIn_ = nullptr;
  }

  /// Ends every subscription the service holds.
  void ObserversClear() {
    if (HasObservers()) Observers().Clear();
  }

  /// How InstallKept went.
  enum class KeptInstall {
    Bound,      ///< bound here for the first time: the service loads or builds its state now
    Rebound,    ///< moved across loads and bound again where it now lives; its state goes with it
    StandDown,  ///< an instance kept from an earlier scene is bound already: nothing was bound
  };

 protected:
  /// The install step of a service that outlives scene loads. Only the first instance binds; a
  /// copy of it in a later scene finds that one bound above the scene's container (in the
  /// container of what is kept across loads) and stands down.
  KeptInstall InstallKept(engine::Container& container) {
    if (boundIn_) {
      if (boundIn_ != &container) {
        AbstractService::UninstallBindings();
        AbstractService::InstallBindings(container);
      }
      return KeptInstall::Rebound;
    }
    // A probe, not a lookup: is an earlier instance bound above?
    if (container.Parent() && container.Parent()->TryResolve<T>()) return KeptInstall::StandDown;
    AbstractService::InstallBindings(container);
    return KeptInstall::Bound;
  }

  void OnDestroy() override { UninstallBindings(); }

 private:
  engine::Container* boundIn_ = nullptr;
  T* boundAs_ = nullptr;
};

}  // namespace zonehold
