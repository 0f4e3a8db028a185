#pragma once
// Base of nearly every scene component of the game. It keeps the subscriptions the component makes
// in an ObserverHandleManager (made on first use), and its disable hook ends all of them. Subclasses
// that subscribe override OnEnable, call AbstractBehaviour::OnEnable first and subscribe there;
// subclasses that override OnDisable call AbstractBehaviour::OnDisable.
#include <memory>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "framework/core/ObserverHandleManager.h"
#include "framework/util/Rand.h"

namespace zonehold {

class AbstractBehaviour : public engine::Component {
 public:
  /// The component's subscriptions, made on first access.
  ObserverHandleManager& Observers();
  /// True once the manager exists (it is made on first use only).
  bool HasObservers() const { return observers_ != nullptr; }

  /// Subscribes this component, as an `O`, to `observable` until it is disabled. The component
  /// must implement `O` (a logic_error otherwise).
  template <class O>
  ObserverHandle Observe(ObserverList<O>& observable) {
    ObserverHandle h;
    Observe(h, observable);
    return h;
  }
  /// The same through the caller's variable, which the caller keeps to leave early with Unobserve.
  template <class O>
  void Observe(ObserverHandle& handle, ObserverList<O>& observable) {
    Observers().Observe(handle, observable, Self<O>());
  }
  /// Ends one subscription at once; an empty handle does nothing.
  void Unobserve(const ObserverHandle& handle);

  /// The world's game streams: every draw a match depends on.
  Rand rand() const { return Rand(runtime()); }
  /// The world's looks-and-sound stream: draws that must never change a match.
  Rand looks() const { return Rand::Looks(runtime()); }

 protected:
  void OnEnable() override {}
  void OnDisable() override;

  template <class O>
  O& Self() {
    O* self = dynamic_cast<O*>(this);
    if (!self) throw std::logic_error(Name() + " does not implement " + engine::TypeName<O>());
    return *self;
  }

 private:
  std::unique_ptr<ObserverHandleManager> observers_;
};

}  // namespace zonehold
