#pragma once
// The standard rotator: turns the hero toward each new wanted direction along the shorter arc at
// `useTern_speed` degrees per second through an angle follower whose speed ramps up over 0.3 s
// after every turn from rest; with `isUseTern` off it snaps.
#include <memory>

#include "kits/followers/IDoMattManager.h"
#include "kits/hero/HeroRot.h"

namespace zonehold {

class DoMatt_angle;

class HeroRot_Std : public HeroRot, public IHeroRot {
 public:
  IDoMattManager* doMattManager = nullptr;
  bool isUseTern = true;
  float useTern_speed = 360;
  std::shared_ptr<DoMatt_angle> doMatt_angle;
  engine::Vec2 direction2Now{0, 1};

  HeroRot* Init(Zozavovaze::Hero* hero1) override;
  void Set_Direction2_need(engine::Vec2 d) override;
  engine::Vec2 Get_Direction2_now() const override;
  /// The follower's step: the hero faces `yaw` degrees.
  void DoMatt_newPos(float yaw);

  void Inject(engine::Container& c) override;

 protected:
  void OnDestroy() override;
};

}  // namespace zonehold
