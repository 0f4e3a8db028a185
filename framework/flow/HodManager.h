#pragma once
// Runs the match phases: the Hod components on its object and below (active objects only, in
// hierarchy order), initialised at start, the first with isFirst entered. A forced switch to a
// kind that no phase has is refused (logged) and the current phase stays.
#include <vector>

#include "engine/core/Handle.h"
#include "framework/core/AbstractService.h"
#include "framework/flow/IHodManager.h"
#include "framework/flow/PhaseSet.h"
#include "framework/flow/SceneState.h"

namespace zonehold {

class HodManager : public AbstractService<IHodManager>, public IHodManager {
 public:
  /// Editor data: the scene state of the match's live play, pushed and popped by the phases.
  engine::Handle<SceneState> mainSceneState;

  ObserverList<IOnChangeHod>& OnChangeHod() override { return onChangeHod; }
  void TrySwichHod(const HodKind& kind) override;
  bool IsCurrentHod(const HodKind& kind) const override;
  using IHodManager::IsCurrentHod;
  using IHodManager::TrySwichHod;

  /// Forces the switch: exits the current phase, enters the first phase of `kind`, then notifies
  /// OnChangeHod. Switching to the current kind exits and re-enters it. Refused (logged) once the
  /// manager has shut down.
  void SwitchHod(const HodKind& kind);
  template <class T>
  void SwitchHod() {
    SwitchHod(HodKind::Of<T>());
  }

  /// Exits the current phase and disposes every phase, once; afterwards no phase is current and
  /// switches are refused. Runs by itself when the manager is destroyed; a scene calls it earlier
  /// when its phases must exit while the services they call still live (a scene unload).
  void Shutdown() { TearDown(); }

  /// The current phase, or null before start.
  Hod* Current() const { return list_Hod.Current(); }
  /// The phases in discovery order (those still alive).
  std::vector<Hod*> Phases() const { return list_Hod.Live(); }

 protected:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void TearDown();
  bool tornDown = false;
  PhaseSet<Hod> list_Hod;  // with the current phase
  ObserverList<IOnChangeHod> onChangeHod;
};

}  // namespace zonehold
