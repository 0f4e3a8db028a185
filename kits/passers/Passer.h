#pragma once
// A passer-by. Its model, speeds, weapon and shield are chosen once, when the pooled instance is
// made, and kept through every reuse. Runners cross the plane y = 0 from zone to zone; walkers
// wander inside their walk zone with their props shown.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/flow/ISceneState.h"
#include "kits/passers/AbstractPasser.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace zonehold {

class Passer : public AbstractPasser, public IOnUpdate {
 public:
  enum class Bonus { not_ = 0, sword = 1, spear = 2, axe = 3 };
  enum class Doing { stand = 10, walk = 20, run = 30 };
  static constexpr const char* kShieldBone =
      "BN_Hip/BN_Spine01/BN_Spine02/BN_L_Shoulder/BN_L_UpperArm/BN_L_ForeArm/BN_L_Hand/ND_L_HandEnd";
  static constexpr const char* kWeaponBone =
      "BN_Hip/BN_Spine01/BN_Spine02/BN_R_Shoulder/BN_R_UpperArm/BN_R_ForeArm/BN_R_Hand/ND_R_HandEnd";

  const float SPEED_RUN_MIN = 5, SPEED_RUN_MAX = 9, SPEED_WALK_MIN = 1, SPEED_WALK_MAX = 3;
  const int COUNT_ANIM_STAND = 4, COUNT_ANIM_WALK = 1, COUNT_ANIM_WALKSHIT = 1, COUNT_ANIM_RUN = 6;
  float SPEED_RUN = 0, SPEED_WALK = 0;
  ISceneState* sceneState = nullptr;
  /// Templates of the props and of the models (at least one model).
  std::string PrefabBonusSword, PrefabBonusSpear, PrefabBonusAxe, PrefabBonusShit;
  std::vector<std::string> ModelS;
  engine::Object* model = nullptr;
  engine::Object* Bonus1 = nullptr;
  engine::Object* BonusShit = nullptr;
  Bonus bonus = Bonus::not_;
  bool isBonusShit = false;
  Doing doing = Doing::stand;
  bool isDoingRun = false, isDoingWalk = false;
  engine::Animator* passer_animator = nullptr;
  /// The zones it heads for; one destroyed meanwhile reads as none.
  engine::Handle<ZonaPasser> I_TO_ZonaPasser;
  engine::Handle<ZonaPasserWalk> I_ZonaPasserWalk;
  engine::Vec3 pointFinish;

  void Run(ZonaPasser* fromZP, ZonaPasser* toZP) override;
  void Walk(ZonaPasserWalk* ZPW) override;
  void Dispose() override;
  void Anim();
  void Bonus_Init(engine::Object& model1);
  void Bonus_Show() { Bonus_Set(true); }
  void Bonus_Hide() { Bonus_Set(false); }
  /// One frame's move.
  void Do(float timeDelta) override;

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void Bonus_Set(bool shown);
  void LookAtFinish();
  void Step(float speed, float timeDelta);
};

}  // namespace zonehold
