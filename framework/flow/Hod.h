#pragma once
// A match phase: one component under the scene's HodManager; exactly one phase is current once the
// manager has started. Outside code asks for a switch with TrySwichHod; the current phase decides.
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/PhaseKind.h"

namespace zonehold {

class Hod;
class HodManager;
using HodKind = PhaseKind<Hod>;

class Hod : public AbstractBehaviour {
 public:
  /// True for the phase entered at start.
  virtual bool isFirst() const = 0;
  /// Declared by every phase; nothing reads it.
  virtual bool isPlayGame() const = 0;
  /// Called once at the manager's start, before any phase is entered.
  virtual void Init(HodManager& hodManager1) { hodManager = &hodManager1; }
  virtual void Enter() = 0;
  virtual void Exit() = 0;
  /// Called once when the manager is destroyed.
  virtual void Dispose() = 0;
  /// The phase's answer to a request to switch to `kind`: it calls hodManager->SwitchHod to accept
  /// and does nothing to refuse.
  virtual void TrySwichHod(const HodKind& kind) = 0;
  template <class T>
  void TrySwichHod() {
    TrySwichHod(HodKind::Of<T>());
  }

 protected:
  HodManager* hodManager = nullptr;
};

}  // namespace zonehold
