/*
 * Creates the subscription manager lazily, so disabling a component that never used one has
 * nothing to clear.
 */
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

ObserverHandleManager& AbstractBehaviour::Observers() {
  if (!observers_) observers_ = std::make_unique<ObserverHandleManager>();
  return *observers_;
}

void AbstractBehaviour::Unobserve(const ObserverHandle& handle) {
  if (!handle) return;
  Observers().Unobserve(handle);
}

void AbstractBehaviour::OnDisable() {
  // The manager itself stays for the next enable.
  if (observers_) observers_->Clear();
}

}  // namespace zonehold
