/*
 * Hands out splats: `Creat` takes one through the injected factory and starts it with `Show`. No
 * list is kept, because each splat returns itself on its own timer.
 */
#pragma once
#include "framework/core/AbstractService.h"
#include "kits/pooled/AbstractKljksa.h"
#include "kits/pooled/IKljksaManager.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

class KljksaManager : public AbstractService<IKljksaManager>, public IKljksaManager {
 public:
  AbstractKljksa::Factory* kljksaFactory = nullptr;

  void Inject(engine::Container& c) override {
    kljksaFactory = &c.Resolve<AbstractKljksa::Factory>();
  }
  AbstractKljksa* Creat(engine::Vec3 pos, engine::Vec3 scale, engine::Vec3 color) override {
    // Checked before `Create`, so a refused point takes nothing out of the pool.
    if (!AcceptPoint(pos, "KljksaManager.Creat", "point")) return nullptr;
    AbstractKljksa& k = kljksaFactory->Create();
    k.Show(pos, scale, color);
    return &k;
  }
  void Del(AbstractKljksa*) override {}
};

}  // namespace zonehold
