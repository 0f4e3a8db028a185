/*
 * Shows a pooled effect of a requested kind at a point. Injection resolves one factory for each of
 * two kinds; Show picks between them, takes an effect and starts it, leaving its end to the
 * effect.
 */
#pragma once
#include "framework/core/AbstractService.h"
#include "kits/pooled/AbstractEffect.h"
#include "kits/pooled/IEffectManager.h"
#include "kits/pooled/PooledChecks.h"

namespace zonehold {

class EffectManager : public AbstractService<IEffectManager>, public IEffectManager {
 public:
  AbstractEffect::Factory* DropWater_Factory = nullptr;
  AbstractEffect::Factory* Toxic_Factory = nullptr;

  void Inject(engine::Container& c) override {
    // These ids must match the names the effect pools are bound under.
    DropWater_Factory = &c.ResolveId<AbstractEffect::Factory>("DropWater");
    Toxic_Factory = &c.ResolveId<AbstractEffect::Factory>("Toxic");
  }
  AbstractEffect* Show(TypeEffect typeEffect, engine::Vec3 pos) override {
    AbstractEffect::Factory* f = typeEffect == TypeEffect::Toxic       ? Toxic_Factory
                                 : typeEffect == TypeEffect::DropWater ? DropWater_Factory
                                                                       : nullptr;
    if (!f || !IsFinite(pos)) {
      // Both causes give null, but only a point that is not finite goes through AcceptPoint; any
      // other kind is dropped silently.
      if (!IsFinite(pos)) AcceptPoint(pos, "EffectManager.Show", "point");
      return nullptr;
    }
    AbstractEffect& e = f->Create();
    e.Show(pos);
    return &e;
  }
};

}  // namespace zonehold
