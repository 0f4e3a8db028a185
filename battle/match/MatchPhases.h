#pragma once
// The match's phases as the rest of the match sees them, on the phase manager's object:
// - the board's questions (IMatchPhases): the build phase is Hod_Build only, a fallen base asks for
//   the loss or the win, which only Hod_Build accepts;
// - the scene unload: when the scene loader announces it, the phase manager exits its phase and
//   disposes its phases while every match service still lives;
// - the match's part of the world's state hash: the current phase, both sides' hearts, the five
//   match resources, and every registered subject's kind, side, position and health.
//
// How a battle scene wires the phases up (every object below lives in the battle scene):
// - one object (put it FIRST among the scene's root objects, so that a direct unload without the
//   scene loader also exits the phases before anything else goes) with HodManager, MatchPhases and,
//   below it, the eight phases Hod_Loading, Hod_Build, Hod_BuildTutorial, Hod_Arena,
//   Hod_WatingOpponent, Hod_ArenaBattle, Hod_Win, Hod_Lost; HodManager.mainSceneState names the
//   live-play SceneState;
// - services the phases need: IDataMainManager (DataMainManager), ISceneStateManager, IWindManager
//   with windows 13 (Start_WaitingOpponent), 14 (UI_WindProcessBattle), 16 (UI_WindWin2) and 17
//   (UI_WindLoss2), IUIJustManager with banners 11-15 and 302, and the world's TaskServices;
// - services the phases call when present (each missing one is skipped): ISceneManager,
//   engine::PublisherSdk and engine::RunControl (project container), ConfigManager (with
//   DataArenaMM), GameSettingMM (with ConfigMM), ArenaMM, ArenaCellMM, ControllArenaMM,
//   StoreArenaMM, ArenaHeroMM, ForestMM, ZonaMM, HouseMM, IUserActionManager (its Build mode's drag
//   is cut off when building ends), ISubjectManager, StoreMM (with its SceneState and UI_Card
//   children), TimeMM (frame_top, frame_middle, each with a Label), CameraMM (or anything bound as
//   IBattleCamera, which then takes its place) and the opponent (Enemy2MM binds itself as
//   IMatchOpponent; tests bind stand-ins);
// - the five arena shop buttons anywhere in the scene, a UI_Fight on the fight button;
// - the tutorial match (scene 2): an object named "TutorialMM" with TutorialMM (its SceneState
//   child, three labels) and a TutorialLand with its three points, plus an IHandManager.
#include <string>

#include "battle/rules/IMatchPhases.h"
#include "engine/core/StateHash.h"
#include "framework/core/AbstractService.h"
#include "framework/flow/ISceneManager.h"

namespace engine {
class Scene;
}

namespace zonehold {

class HodManager;
class IDataMainManager;
class SceneState;
class ISubjectManager;

class MatchPhases : public AbstractService<IMatchPhases>,
                    public IMatchPhases,
                    public IOnCurrentSceneUnload,
                    public engine::IStateHashed {
 public:
  void Inject(engine::Container& container) override;

  bool IsBuildPhase() const override;
  void AskLost() override;
  void AskWin() override;
  /// The scene is about to be replaced.
  void Do() override;

  void HashState(engine::StateHasher& h) const override;

  /// Makes the phases' object as a scene wires it: a root named `name` (create it first among the
  /// roots) with HodManager (its live-play state `live`), MatchPhases and the eight phases below.
  static HodManager& AddTo(engine::Scene& scene, SceneState* live, const std::string& name = "Phases");

 protected:
  void OnEnable() override;

 private:
  HodManager* hodManager = nullptr;
  ISceneManager* sceneManager = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  ISubjectManager* subjectManager = nullptr;
};

}  // namespace zonehold
