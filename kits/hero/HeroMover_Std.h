#pragma once
// The standard mover: eases the wanted speed and direction each frame and drives the rigid body over
// the ground each physics step, slower while the hero still faces away from its way (speed rows by
// angle). The vertical velocity it sets is always 0.
#include <vector>

#include "framework/flow/ISceneState.h"
#include "kits/hero/HeroMover.h"

namespace engine {
class Body3D;
}

namespace zonehold {

class HeroMover_Std : public HeroMover, public IHeroMover, public IOnUpdate, public IOnFixedUpdate {
 public:
  struct StructHeroRot {
    engine::Vec2 minMaxAngle;
    engine::Vec2 minMaxKofSpeed;
    bool isminMaxKofSpeed_rovni = false;
  };

  ISceneState* sceneState = nullptr;
  bool isMove = false;
  float maxSpeed = 1;
  float speed01_need = 0, speed01_now = 0;
  engine::Vec2 direction2_need, direction2_now;
  engine::Body3D* myRigidbody = nullptr;
  bool isUseFadeUP_Speed01 = true;
  float useFadeUP_Speed01 = 2;
  bool isUseFadeDown_Speed01 = true;
  float useFadeDown_Speed01 = 3;
  bool isUseFade_Direction2 = true;
  bool isUseFade_Direction2_Line_OR_Round = true;
  float useFade_Direction2_Line = 5;
  float useFade_Direction2_Round = 360;
  bool isDependency_HeroRot = true;
  std::vector<StructHeroRot> structHeroRotS = {
      {{0, 15}, {1, 1}, true}, {{15, 90}, {1, 0.2f}, false}, {{90, 181}, {0, 0}, true}};

  HeroMover* Init(Zozavovaze::Hero* hero1) override;
  void Set_Direction2_need(engine::Vec2 d) override { direction2_need = d; }
  void Set_Speed01_need(float s) override { speed01_need = s; }
  /// The speed factor of the first row whose upper angle reaches `angle`; false when none does.
  static bool KofSpeed(const std::vector<StructHeroRot>& rows, float angle, float& factor);
  /// The unsigned angle in degrees between two ground directions (0 when either is zero).
  static float Angle(engine::Vec2 a, engine::Vec2 b);

  void Do(float dt) override;
  void Do() override;

  void Inject(engine::Container& c) override;

 protected:
  void OnEnable() override;
};

}  // namespace zonehold
