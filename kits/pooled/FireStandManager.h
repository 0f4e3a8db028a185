/*
 * Places a pooled standing fire at a point and hands it to the caller. The manager keeps no list
 * and sets no timer, so the caller must hold the result to dispose it later.
 */
#pragma once
#include "engine/core/Transform.h"
#include "framework/core/AbstractService.h"
#include "kits/pooled/FireStand.h"
#include "kits/pooled/IFireStandManager.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

class FireStandManager : public AbstractService<IFireStandManager>, public IFireStandManager {
 public:
  FireStand::Factory* fireStandFactory = nullptr;

  void Inject(engine::Container& c) override {
    fireStandFactory = &c.Resolve<FireStand::Factory>();
  }
  IFireStand* FireStand(engine::Vec3 pos) override {
    // A rejected point gives null before a fire is taken.
    if (!AcceptPoint(pos, "FireStandManager.FireStand", "point")) return nullptr;
    zonehold::FireStand& fire = fireStandFactory->Create();
    fire.transform().SetPosition(pos);
    return &fire;
  }
};

}  // namespace zonehold
