#pragma once
// The build tutorial of the first match: three guided builds (a warehouse, a beacon, a second
// warehouse) at the points of the scene's TutorialLand, each shown by a label and a drag hint from
// a tray card, then one camera drag of more than 5 units. Then the tutorial is done for good
// (isTutorialNeed false and food 50, saved once) and, 2 s later, the arena is asked for.
//
// The drag-to-build action reads it (through an ITutorialBuild on the same object) while
// GameSettingMM.isTutorial is set: a drag starts only while TUTORIAL_isProcessBuyStore and only on
// the card TUTORIAL_canBuyTypeCard; the house goes to TUTORIAL_Vector2_target; after placing and
// paying it calls SET_TUTORIAL_isProcessBuyStore__FINISH. The routine belongs to this service and
// ends with it.
#include <optional>

#include "battle/match/CameraMMLink.h"
#include "battle/records/TypeCard.h"
#include "engine/core/DataReferences.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/AbstractService.h"

namespace engine {
class Camera;
class Object;
class TaskManager;
class TweenManager;
}  // namespace engine

namespace zonehold {

class GameSettingMM;
class IBattleCamera;
class IDataMainManager;
class IHandManager;
class ISceneStateManager;
class SceneState;
class StoreMM;
class TutorialLand;

class TutorialMM : public AbstractService<TutorialMM>, public engine::IDataReferences {
 public:
  static constexpr float kLabelGrow = 1, kLabelWait = 1.5f, kHint = 1, kAfterBuild = 0.5f, kAfterCamera = 2;
  /// The camera step ends once the camera is farther than this from where it started.
  static constexpr float kCameraStep = 5;
  static constexpr float kFoodAfter = 50;

  /// The plane z = 0, normal (0, 0, -1) through the origin.
  struct PlaneZ0 {
    /// Where `ray` meets the plane at a positive distance, if it does.
    bool Raycast(engine::Vec3 origin, engine::Vec3 direction, engine::Vec3& hit) const;
  };

  /// Editor data: the three screen labels, one per guided build.
  engine::Handle<engine::Object> lable_buildSklad1, lable_buildBeacon, lable_buildSklad2;
  void References(engine::DataReferences& refs) const override;
  /// Editor data: whether the cached TutorialLand is trusted.
  bool isTutorialLand = false;
  engine::Handle<TutorialLand> tutorialLand;

  /// A guided build is awaited.
  bool TUTORIAL_isProcessBuyStore = false;
  /// The only card the step lets the player drag.
  TypeCard TUTORIAL_canBuyTypeCard = TypeCard::not_;
  /// Where the step's house goes.
  engine::Vec2 TUTORIAL_Vector2_target{0, 0};
  /// The step's house was placed and paid.
  void SET_TUTORIAL_isProcessBuyStore__FINISH() { TUTORIAL_isProcessBuyStore = false; }
  engine::Camera* cametaMain = nullptr;
  PlaneZ0 myPlaneZ0;

  void Inject(engine::Container& container) override;
  /// Time scale 1, the main camera, the plane, and the tutorial's routine started.
  void Init();
  TutorialLand* Get_TutorialLand();
  /// Shows the drag hint from the tray place `TRM_Pixel_from` to `posMir_to` and completes when
  /// the guided build is reported done.
  engine::Task<> Store_to_Mir(engine::Object* TRM_Pixel_from, engine::Vec3 posMir_to);

 private:
  engine::Task<> ProcessTutorial(engine::CancellationToken ct);
  engine::Task<> GuidedBuild(const engine::Handle<engine::Object>& label, engine::Vec2 point, TypeCard card,
                             engine::Object* from, engine::CancellationToken ct);
  void ShowLabelAt(engine::Object& label, engine::Vec2 point);
  static void Hide(const engine::Handle<engine::Object>& o);

  IDataMainManager* dataMainManager = nullptr;
  ISceneStateManager* sceneStateManager = nullptr;
  IHandManager* handManager = nullptr;
  StoreMM* storeMM = nullptr;
  IBattleCamera* cameraMM = nullptr;
  std::optional<CameraMMLink> cameraLink_;
  GameSettingMM* gameSettingMM = nullptr;
  engine::TaskManager* tasks = nullptr;
  engine::TweenManager* tweens = nullptr;
  engine::CancellationSource cts;
  engine::Handle<SceneState> state_;
};

}  // namespace zonehold
