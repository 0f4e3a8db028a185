/*
 * Creates thrown bodies from a pool and tracks them until they are deleted. Creat takes a body,
 * throws it and then lists it; Del works through the same list.
 */
#pragma once
#include "framework/core/AbstractService.h"
#include "kits/pooled/AbstractDead.h"
#include "kits/pooled/IDeadManager.h"
#include "kits/pooled/PooledChecks.h"
#include "kits/pooled/PooledSet.h"

namespace zonehold {

class DeadManager : public AbstractService<IDeadManager>, public IDeadManager {
 public:
  AbstractDead::Factory* deadFactory = nullptr;
  PooledSet<AbstractDead> ListDead;

  void Inject(engine::Container& c) override { deadFactory = &c.Resolve<AbstractDead::Factory>(); }
  AbstractDead* Creat(engine::Vec3 posMir, engine::Vec3 dir) override {
    // Checked before a body is taken, so rejected input leaves the pool untouched and the caller
    // gets null.
    if (!AcceptPoint(posMir, "DeadManager.Creat", "point") || !AcceptPoint(dir, "DeadManager.Creat", "direction"))
      return nullptr;
    AbstractDead& dead = deadFactory->Create();
    dead.Fly(posMir, dir);
    ListDead.Add(dead);
    return &dead;
  }
  void Del(AbstractDead* dead) override { ListDead.Del(dead, "DeadManager"); }
};

}  // namespace zonehold
