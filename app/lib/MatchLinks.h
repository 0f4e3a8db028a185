#pragma once
// What joins the battle scene's parts where each was built on its own: the opponent service as the
// phases drive it, the battle camera (the build view over the player's base that the player may
// pan, and the arena view over the board), and the build tutorial as the drag-to-build mode asks
// it. Each link sits beside the part it forwards to.
#include "battle/board/ITutorialBuild.h"
#include "battle/match/IBattleCamera.h"
#include "battle/match/IMatchOpponent.h"
#include "engine/core/Math.h"
#include "framework/core/AbstractService.h"

namespace engine {
class Camera;
}

namespace zonehold {

class ArenaMM;
class CameraMM;
class Enemy2MM;
class HouseMM;
class TutorialMM;

class OpponentLink : public AbstractService<IMatchOpponent>, public IMatchOpponent {
 public:
  void Inject(engine::Container& container) override;
  void Init() override;
  void GoToBuild() override;
  void StopBuild() override;
  void GoToArena() override;
  void SetWaitNorm(bool isWaitNorm) override;
  bool IS_ArenaProcess() const override;
  void StopArena() override;

 private:
  Enemy2MM* enemy2MM = nullptr;
};

class CameraLink : public AbstractService<IBattleCamera>, public IBattleCamera {
 public:
  // Editor data: the build view's size and how far above the base it looks; the arena view's size.
  float orthoBuild = 15, lookAhead = 7.5f, orthoArena = 7.6f;
  // The build view's allowed range (the map's corners).
  engine::Vec2 cornerMin{-15, -30}, cornerMax{15, 30};
  bool isUserCanMOVE = false;

  void Inject(engine::Container& container) override;
  void Init() override;
  void WORK_SERVICE_StartBuild() override;
  void WORK_SERVICE_FinishBuild() override { isUserCanMOVE = false; }
  void WORK_SERVICE_StartArena() override;
  void SetUserCanMove(bool on) override { isUserCanMOVE = on; }
  /// Moves the build view by `delta` on the ground, kept on the map; only while the player may.
  void Pan(engine::Vec2 delta);
  engine::Camera* Camera() const { return camera_; }

 private:
  CameraMM* cameraMM = nullptr;
  ArenaMM* arenaMM = nullptr;
  HouseMM* houseMM = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::Vec2 buildAt_{};
  bool buildSet_ = false;
};

class TutorialBuildLink : public engine::Component, public ITutorialBuild {
 public:
  bool TUTORIAL_isProcessBuyStore() const override;
  TypeCard TUTORIAL_canBuyTypeCard() const override;
  engine::Vec2 TUTORIAL_Vector2_target() const override;
  void SET_TUTORIAL_isProcessBuyStore__FINISH() override;

 private:
  TutorialMM* Tutorial() const;
};

}  // namespace zonehold
