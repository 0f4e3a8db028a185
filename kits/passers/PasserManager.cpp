/*
 * Hands out pooled passers and resolves blasts against them. Creat records each passer in
 * ListPasser before the caller starts it. BigBoom turns physics hits into returned passers, thrown
 * bodies and silenced walk zones, then pays for the deaths in one sum.
 */
#include "kits/passers/PasserManager.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "kits/passers/ZonaPasserWalk.h"
#include "kits/pooled/IDeadManager.h"
#include "kits/pooled/IWinCoinManager.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

using engine::Vec3;

void PasserManager::Inject(engine::Container& c) {
  passerFactory = &c.Resolve<AbstractPasser::Factory>();
  deadManager = &c.Resolve<IDeadManager>();
  winCoinManager = &c.Resolve<IWinCoinManager>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  physics_ = &c.Resolve<engine::Physics3D>();
}

void PasserManager::OnCreate() {
  // Needs physics_, so Inject must have run before this.
  intMask_ZonaPasser = physics_->Layers().GetMask({"ZonaPasser"});
}

AbstractPasser* PasserManager::Creat() {
  AbstractPasser& p = passerFactory->Create();
  ListPasser.Add(p);
  return &p;
}

void PasserManager::BigBoom(Vec3 posMir) {
  // Reset before the point check, so a refused blast reports 0 deaths, not the previous count.
  lastDead_ = 0;
  if (!AcceptPoint(posMir, "PasserManager.BigBoom", "blast point")) return;
  size_t n = physics_->OverlapSphere(posMir, RARIUS_VZRIVA, hitBuffer, intMask_ZonaPasser);
  int dead = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!hitBuffer[i].collider) continue;
    engine::Object& o = hitBuffer[i].collider->object();
    if (o.CompareTag("Passer")) {
      AbstractPasser* passer = o.GetComponent<AbstractPasser>();
      // One death per passer: one that went back already (an earlier hit, its own return) is skipped.
      if (!passer || !passer->IsOut()) continue;
      // The position is read before Dispose gives the passer up; the body is thrown along the line
      // from the blast through it.
      Vec3 p = o.transform().Position();
      passer->Dispose();
      deadManager->Creat(p, p - posMir);
      ++dead;
    } else if (o.CompareTag("ZonaPasserWalk")) {
      if (auto* zone = o.GetComponent<ZonaPasserWalk>()) zone->isZonaDead = true;
    }
  }
  lastDead_ = dead;
  if (dead == 0) return;
  IDataMainManager* data = dataMainManager;
  // The callback holds its own copy of the count: three deaths add 3 coins and cause one save,
  // even if another blast changes lastDead_ first.
  winCoinManager->ShowWinCoin(posMir, dead, [data, dead] {
    data->PlusDataMain(DataMainPeremen::countCoinLong, BoxedValue(int64_t(dead)), false);
    SaveOrWarn(*data);
  });
}

}  // namespace zonehold
