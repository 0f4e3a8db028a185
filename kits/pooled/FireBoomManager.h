/*
 * Declares the service that shows a pooled explosion at a point with a vibration and disposes it
 * two seconds later. Callers get no handle, as a timer ends the explosion.
 */
#pragma once
#include "framework/core/AbstractService.h"
#include "kits/pooled/FireBoom.h"
#include "kits/pooled/IFireBoomManager.h"

namespace engine {
class TweenManager;
}

namespace zonehold {

class IVibroManager;

class FireBoomManager : public AbstractService<IFireBoomManager>, public IFireBoomManager {
 public:
  static constexpr float kSecondsShown = 2;
  FireBoom::Factory* fireBoomFactory = nullptr;
  IVibroManager* vibroManager = nullptr;

  void Inject(engine::Container& c) override;
  void FireBoom(engine::Vec3 pos) override;

 private:
  engine::TweenManager* tweens_ = nullptr;
};

}  // namespace zonehold
