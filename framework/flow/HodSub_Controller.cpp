#include "framework/flow/HodSub_Controller.h"

namespace zonehold {

void HodSub_Controller::Init(GameSubject& gameSubject1) {
  isInit = true;
  list_HodSub.Collect(object(), [&](HodSub& h) { h.Init(gameSubject1); });
  list_HodSub.EnterFirst(Path());
}

void HodSub_Controller::SwitchHod(const HodSubKind& kind) { list_HodSub.Switch(kind, Path()); }

void HodSub_Controller::OnDisable() {
  AbstractBehaviour::OnDisable();
  if (PhaseSet<HodSub>::Doomed(object())) TearDown();
}

void HodSub_Controller::OnDestroy() { TearDown(); }

void HodSub_Controller::TearDown() {
  if (!isInit || tornDown) return;
  tornDown = true;
  // The current sub-phase is not exited; every sub-phase is disposed in list order.
  for (HodSub* p : list_HodSub.Live()) p->Dispose();
}

}  // namespace zonehold
