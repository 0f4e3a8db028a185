#pragma once
// Dragging a card from the build tray onto the battle map. While the finger is down a real house
// of the card's kind follows it, 7 % of the screen height above the fingertip, on the ground; a
// marker over it tells when the spot is not allowed, and for a warehouse a path from the nearest
// free resource spot to the house is previewed. On release the house is placed, paid and put to
// work, or it flies back to its card and is removed. Over the tray band (the bottom 10 % of the
// screen) the house is hidden, and a release there removes it at once.
//
// The fly-back holds its own handle of the house, so the mode is idle again at the release and a
// new drag within the fly-back's half second cannot meet the old house. A drag still going when a
// build phase ends is cut off with CancelDrag: nothing is placed or paid outside building.
#include <cstdint>
#include <stdexcept>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/ObserverList.h"
#include "framework/flow/SceneStateObservers.h"
#include "framework/input/ITouchManager.h"
#include "framework/input/UserAction.h"

namespace engine {
struct Ray;
class Camera;
class Object;
class PathRenderer;
class TweenManager;
class Input;
}  // namespace engine

namespace zonehold {

class CameraMM;
class GameSettingMM;
class GameSubject;
class House;
class HouseSaver;
class ISceneState;
class ITutorialBuild;
class IUIFollowerManager;
class ResMM;
class ResMir;
class UI_Card;

class UserAction_Build : public UserAction, public IOnUpdate {
 public:
  enum class MyEnumBuildFollower : int32_t { not_ = 0, stop = 1, noWay = 2 };

  /// Seconds of the fly back to the card.
  static constexpr float kFlyBack = 0.5f;
  /// Where a house being dragged waits out of sight.
  static constexpr engine::Vec3 kHidden{-1000, -1000, -1000};
  /// Fractions of the screen height: the finger offset and the top of the tray band.
  static constexpr float kFingerOffset = 0.07f, kTrayBand = 0.1f;
  /// A finger closer than this to the last valid spot keeps the house there.
  static constexpr float kSnap = 1.0f;
  /// The preview path's texture runs this many repeats a second.
  static constexpr float kPreviewScroll = 2.0f;

  TypeUserAction Get_TypeUserAction() const override { return TypeUserAction::Build; }
  bool IS_Action() const override { return isProcessMover; }
  /// Reads the screen's sizes and finds the preview path among the children (deactivated).
  void Init() override;

  /// A drag begins on `uiCard`: it starts when the card can be paid, and in the tutorial match
  /// only on the card the tutorial asks for. A card without a house row or template logs and
  /// starts nothing.
  virtual void StartProcessMover(UI_Card& uiCard);
  /// Ends a drag in progress as a release over the tray would: the house is removed at once and
  /// nothing is paid. The build phases call it when they exit; idle, it does nothing.
  void CancelDrag();

  /// The finger moves (the touch manager's held frames), in screen pixels.
  void TouchCurrent(engine::Vec2 posPixel);
  /// The finger is lifted.
  void MoveEnd(engine::Vec2 posPixel);
  /// Each frame of the scene state: the warehouse preview's texture scrolls.
  void Do(float timeDelta) override;

  /// The marker shown over the house; a value outside the three throws std::invalid_argument.
  void Set_BuildFollower(MyEnumBuildFollower state);

  // What the mode holds, for inspection.
  MyEnumBuildFollower Follower() const { return myEnumBuildFollower_Current; }
  House* Dragged() const;
  engine::Vec2 LastCorrectPos() const { return lastCorrectPos; }
  engine::Object* Preview() const { return previewSpline; }
  float Pixel7Procent() const { return pixel_7_procent; }
  float PixelZonaTouchHmin() const { return pixelZonaTouch_Hmin; }

  /// Where a ray meets the ground: nowhere for a ray parallel to it, or meeting it at a distance of
  /// 0 or behind the ray's origin.
  static bool GroundPoint(const engine::Ray& ray, engine::Vec3& hit);

 protected:
  void Inject(engine::Container& container) override;
  void OnEnable() override;

 private:
  bool Ground(engine::Vec2 posPixel, engine::Vec3& hit) const;
  /// The snap: a spot not allowed within kSnap of the last valid one keeps the house there.
  engine::Vec2 Snap(engine::Vec2 pos);
  bool IsSet(engine::Vec2 p) const;
  void NOT_SHOW_MIR();
  void DestroyMir(bool isAnim);
  void EndTouch();
  void ShowPreview(engine::Vec2 from, engine::Vec2 to);
  void HidePreview();
  ITutorialBuild* Tutorial() const;
  static void Remove(GameSubject* subject);

  ObserverRelay<IOnTouchCurrent, engine::Vec2> onTouchCurrent{[this](engine::Vec2 p) { TouchCurrent(p); }};
  ObserverRelay<IOnTouchEnd, engine::Vec2> onTouchEnd{[this](engine::Vec2 p) { MoveEnd(p); }};
  // Injected: the scene state whose frames scroll the preview, and the services.
  ISceneState* sceneState = nullptr;
  CameraMM* cameraMM = nullptr;
  ResMM* resMM = nullptr;
  IUIFollowerManager* uiFollowerManager = nullptr;
  ITouchManager* touchManager = nullptr;
  GameSettingMM* gameSettingMM = nullptr;
  HouseSaver* houseSaver = nullptr;
  engine::TweenManager* tweens = nullptr;
  engine::Input* input = nullptr;
  engine::Object* previewSpline = nullptr;
  engine::PathRenderer* previewPath = nullptr;

  float pixel_7_procent = 0;
  float pixelZonaTouch_Hmin = 0;
  bool isProcessMover = false;
  bool isUI_Build_activ = false;
  engine::Handle<UI_Card> ui_Build_Activ;
  engine::Handle<GameSubject> gameSubject_Activ;
  engine::Handle<House> LogicSubject_House;
  bool isSklad = false;
  ResMir* resMirFind = nullptr;
  engine::Vec2 lastCorrectPos{0, 0};
  MyEnumBuildFollower myEnumBuildFollower_Current = MyEnumBuildFollower::not_;
};

}  // namespace zonehold
