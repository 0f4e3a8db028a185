#pragma once
// A subject's machine of sub-phases: the HodSub components on the controller's object and below
// (active objects only, in hierarchy order), collected once at Init. A switch to a kind that no
// sub-phase has is refused (logged) and the current sub-phase stays.
#include <vector>

#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/HodSub.h"
#include "framework/flow/PhaseSet.h"

namespace zonehold {

class HodSub_Controller : public AbstractBehaviour {
 public:
  /// Collects and initialises the sub-phases and enters the first with isFirst (logic_error when
  /// none has it). Called once, by the subject's Init.
  void Init(GameSubject& gameSubject1);
  bool IsInit() const { return isInit; }

  /// Exits the current sub-phase and enters the first of `kind`; no notification.
  void SwitchHod(const HodSubKind& kind);
  template <class T>
  void SwitchHod() {
    SwitchHod(HodSubKind::Of<T>());
  }
  /// Whether the current sub-phase is of `kind` (a derived one counts).
  bool IsCurrentHod(const HodSubKind& kind) const { return list_HodSub.IsCurrent(kind); }
  template <class T>
  bool IsCurrentHod() const {
    return IsCurrentHod(HodSubKind::Of<T>());
  }
  /// The current sub-phase, or null before Init.
  HodSub* Get_current_HodSub() const { return list_HodSub.Current(); }
  std::vector<HodSub*> SubPhases() const { return list_HodSub.Live(); }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void TearDown();
  bool tornDown = false;
  PhaseSet<HodSub> list_HodSub;  // with the current sub-phase
  bool isInit = false;
};

}  // namespace zonehold
