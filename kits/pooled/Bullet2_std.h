#pragma once
#include "framework/flow/ISceneState.h"
#include "kits/pooled/AbstractBullet2.h"

namespace zonehold {

class IBullet2Manager;

/// A straight shot: each unpaused frame it moves toward its end point and returns on arrival.
class Bullet2_std : public AbstractBullet2, public IOnUpdate {
 public:
  static constexpr float kArrived = 0.5f;
  IBullet2Manager* bulletManager = nullptr;
  ISceneState* state = nullptr;
  engine::Vec3 _posFinish;
  bool isFly = true;

  void Inject(engine::Container& c) override;
  void OnSpawned(ParamBullet2Factory param, Pool& from) override;
  void Dispose() override;
  void Do(float timeDelta) override;

 protected:
  void OnEnable() override;
};

}  // namespace zonehold
