#pragma once
// The match phase machine as the game reaches it.
#include "framework/flow/Hod.h"
#include "framework/core/ObserverList.h"

namespace zonehold {

/// Told the new current phase after each forced switch.
class IOnChangeHod {
 public:
  virtual ~IOnChangeHod() = default;
  virtual void Do(Hod& current_Hod) = 0;
};

class IHodManager {
 public:
  virtual ~IHodManager() = default;
  /// Re-entrancy: as every ObserverList; notified after the switch is complete.
  virtual ObserverList<IOnChangeHod>& OnChangeHod() = 0;
  /// Asks the current phase; whether anything changes is its decision.
  virtual void TrySwichHod(const HodKind& kind) = 0;
  /// Whether the current phase is of `kind` (a derived phase counts).
  virtual bool IsCurrentHod(const HodKind& kind) const = 0;

  template <class T>
  void TrySwichHod() {
    TrySwichHod(HodKind::Of<T>());
  }
  template <class T>
  bool IsCurrentHod() const {
    return IsCurrentHod(HodKind::Of<T>());
  }
};

}  // namespace zonehold
