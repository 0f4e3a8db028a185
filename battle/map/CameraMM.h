#pragma once
// The battle view. A camera rig holds two views: the build view, which the player pans with one
// finger and zooms with a two-finger pinch while building, and the arena view, which follows the
// arena's marker. The live view is the one of higher priority; the rig puts the real camera
// (`myCamera`, orthographic, looking at the ground z = 0) on it at once, so a ground point asked
// right after a change already sees the new lens. Panning keeps the view, less a margin of 12.22 %
// of the screen height on every side, on the map between the corners of the match settings.
#include "engine/core/Math.h"
#include "framework/core/AbstractService.h"
#include "framework/core/ObserverList.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/input/ITouchManager.h"

namespace engine {
class Camera;
class Canvas;
class Object;
class CameraRig;
class Input;
class TweenManager;
class VirtualCamera;
}  // namespace engine

namespace zonehold {

class GameSettingMM;
class ISceneState;

class CameraMM : public AbstractService<CameraMM> {
 public:
  static constexpr int kPriorityLive = 10, kPriorityIdle = 1;
  /// The inset of the view, as a fraction of the screen height.
  static constexpr float kBorderInset = 0.1222f;
  /// Size change for a pinch spread by a whole screen height.
  static constexpr float kPinchScale = 32;
  /// Ground per stroke, in orthographic sizes per screen height, across and up the tilted view.
  static constexpr float kPanX = 2, kPanY = 2.6f;
  /// Stroke events skipped on each axis after a frame with two or more fingers.
  static constexpr int kSkipAfterPinch = 3;
  /// Seconds of unscaled time until Init's second zoom.
  static constexpr float kSecondZoom = 2;

  // Scene setup: the rig, its two views and the real camera, found among the children when not
  // set.
  engine::CameraRig* rig = nullptr;
  engine::VirtualCamera* buildCamera = nullptr;
  engine::VirtualCamera* arenaCamera = nullptr;
  /// The real camera, looking at the ground plane z = 0; other parts turn screen points with it.
  engine::Camera* myCamera = nullptr;

  // Editor data.
  engine::Vec2 orthoSize_MinMax{6, 20};
  float orthoSize_START = 15;
  /// The x of the player's base, which the build view starts over (the map's).
  float posBase_my_x = 0;

  void Inject(engine::Container& container) override;
  /// The real camera (`myCamera`), found among the children when not set: also before Init.
  engine::Camera* BattleCamera();
  /// Draws a world canvas (a house's bar and ring, a spot's label) through the battle camera; the
  /// second form every canvas on or under `o`.
  void GiveCamera(engine::Canvas& canvas);
  void GiveCamera(engine::Object& o);
  /// Once per scene: the start zoom and borders, the arena view on the arena's marker, the build
  /// view over the player's base at the lowest allowed y. Again does nothing.
  void Init();
  void WORK_SERVICE_StartBuild();
  void WORK_SERVICE_FinishBuild();
  void WORK_SERVICE_StartArena();
  void WORK_SERVICE_FinishArena();

  /// Leaving the arena: input off, the arena view stays.
  void StopUserMove() { isUserCanMOVE = false; }

  // What the camera holds, for inspection.
  bool IsUserCanMove() const { return isUserCanMOVE; }
  float OrthoSizeNow() const { return orthoSize_NOW; }
  /// How much more ground than its orthographic size the real camera shows on this screen (1 but
  /// on phones taller than the view keeps its width for).
  float ViewGrowth() const;
  float BorderXLeft() const { return borderXLeft; }
  float BorderXRight() const { return borderXRight; }
  float BorderYBottom() const { return borderYBottom; }
  float BorderYTop() const { return borderYtop; }

  // The observers (public so a scene may drive them; the touch manager and the scene state do).
  void TouchBegin(engine::Vec2 posPixel, bool isUI);
  void TouchHorizontal(float CoefficientMove_width, float CoefficientMove_hight);
  void TouchVertical(float CoefficientMove_hight);
  void Update(float timeDelta);

 protected:
  void OnEnable() override;

 private:
  engine::Vec3 GetPosMir_fromPosScreen(engine::Vec2 screen) const;
  engine::Vec3 GetPosMir_fromCenterScreen() const;
  engine::Vec2 ScreenSize() const;
  void Apply();
  void UpdateZoom();
  void SetZoom();
  void SetParam();
  void SetZoomPos();
  void SetPosHorizontal(float CoefficientMove_hight);
  void SetPosVertical(float CoefficientMove_hight);
  void Priorities(int build, int arena);
  bool Skip(int& counter);

  ObserverRelay<IOnTouchBegin, engine::Vec2, bool> onTouchBegin{
      [this](engine::Vec2 p, bool isUI) { TouchBegin(p, isUI); }};
  ObserverRelay<IOnTouchCurrentHorizontal, float, float> onHorizontal{
      [this](float w, float h) { TouchHorizontal(w, h); }};
  ObserverRelay<IOnTouchCurrentVertical, float> onVertical{[this](float h) { TouchVertical(h); }};
  ObserverRelay<IOnUpdate, float> onUpdate{[this](float dt) { Update(dt); }};

  // Injected: the scene state whose frames zoom, and the services.
  ISceneState* sceneState = nullptr;
  ITouchManager* touchManager = nullptr;
  GameSettingMM* gameSettingMM = nullptr;
  engine::Input* input = nullptr;
  engine::TweenManager* tweens = nullptr;
  float borderXLeft = 0, borderXRight = 0, borderYBottom = 0, borderYtop = 0;
  float orthoSize_NOW = -100;
  float orthoSize_OLD = -200;
  float coefficient__OnePixel_h = 0;
  bool isUserCanMOVE = false;
  bool isUserCanMOVE_fromUI = false;
  bool isInit = false;
  float beginDisTouch = 0;
  engine::Vec2 beginPosScreen{0, 0}, nowPosScreen{0, 0};
  engine::Vec3 beginPosMir{}, beginPosMirCamera{};
  engine::Vec2 vectorDvig{0, 0};
  int isNext_TouchCurrentHorizontal_ignor = 0;
  int isNext_TouchCurrentVertical_ignor = 0;
};

}  // namespace zonehold
