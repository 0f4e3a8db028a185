#include "framework/flow/HodManager.h"

namespace zonehold {

void HodManager::OnStart() {
  AbstractService::OnStart();
  list_Hod.Collect(object(), [this](Hod& h) { h.Init(*this); });
  list_Hod.EnterFirst(Path());
}

void HodManager::OnDisable() {
  AbstractService::OnDisable();
  if (PhaseSet<Hod>::Doomed(object())) TearDown();
}

void HodManager::OnDestroy() {
  TearDown();
  AbstractService::OnDestroy();
}

void HodManager::TearDown() {
  if (tornDown) return;
  tornDown = true;
  // With no current phase (never started, or its start failed) nothing is exited.
  if (Hod* cur = list_Hod.Current()) cur->Exit();
  list_Hod.ForgetCurrent();
  for (Hod* p : list_Hod.Live()) p->Dispose();
}

void HodManager::TrySwichHod(const HodKind& kind) {
  if (Hod* cur = list_Hod.Current()) cur->TrySwichHod(kind);
}

bool HodManager::IsCurrentHod(const HodKind& kind) const { return list_Hod.IsCurrent(kind); }

void HodManager::SwitchHod(const HodKind& kind) {
  if (tornDown) {
    engine::Log::Warning("{}: the phases have shut down; the switch to {} is refused", Path(), kind.Name());
    return;
  }
  if (!list_Hod.Switch(kind, Path())) return;
  // The current phase, not the one entered here: a switch made inside its Enter has moved on.
  Hod* current = list_Hod.Current();
  if (!current) return;
  for (IOnChangeHod& o : onChangeHod.Enumerate()) o.Do(*current);
}

}  // namespace zonehold
