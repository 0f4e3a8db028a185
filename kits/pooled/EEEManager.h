/*
 * Creates pooled components and tracks them in a set until they are deleted. Inject must run
 * before Creat, which uses the factory without a check.
 */
#pragma once
#include "framework/core/AbstractService.h"
#include "kits/pooled/AbstractEEE.h"
#include "kits/pooled/IEEEManager.h"
#include "kits/pooled/PooledChecks.h"
#include "kits/pooled/PooledSet.h"

namespace zonehold {

class EEEManager : public AbstractService<IEEEManager>, public IEEEManager {
 public:
  AbstractEEE::Factory* eeeFactory = nullptr;
  PooledSet<AbstractEEE> ListEEE;

  void Inject(engine::Container& c) override { eeeFactory = &c.Resolve<AbstractEEE::Factory>(); }
  AbstractEEE* Creat() override {
    AbstractEEE& eee = eeeFactory->Create();
    // Listed on every creation, since Del works through this set.
    ListEEE.Add(eee);
    return &eee;
  }
  void Del(AbstractEEE* eee) override { ListEEE.Del(eee, "EEEManager"); }
};

}  // namespace zonehold
