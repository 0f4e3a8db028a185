#pragma once
// The tutorial's pointing hands on their own layer. The scene places under the manager the hand
// canvas, the layer's scene state (with a HandCanvas that keeps it on top), one widget of each kind
// and the shared static hand; tap hands are made from the `pref_handAnimation` template. The layer
// is pushed by the first hint shown and popped when an end or hide finds every hint idle. A widget
// the scene lacks counts as idle: its hints log a warning and show nothing.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Optional.h"
#include "framework/core/AbstractService.h"
#include "framework/overlays/HandWidgets.h"
#include "framework/overlays/IHandManager.h"
#include "framework/flow/ISceneState.h"
#include "framework/flow/ISceneStateManager.h"
#include "framework/core/TrackedRef.h"

namespace engine {
class RenderWorld;
}

namespace zonehold {

class HandManager : public AbstractService<IHandManager>, public IHandManager {
 public:
  /// Editor data.
  float speed_anim = 1.5f;
  int countHandAnim = 1;
  std::string pref_handAnimation;
  engine::Handle<engine::Object> handStatic;
  bool isForVideo_ShowFollow = false;

  float SPEED_ANIM() const override { return speed_anim; }
  int COUNT_HAND_ANIM() const override { return countHandAnim; }
  std::pair<engine::Camera*, engine::Canvas*> Get_Camera_Canvas() const override;
  engine::Object* HandStatic() const override { return handStatic.Get(); }

  void TabMir(engine::Vec3 posMir, bool isOneTab) override;
  void TabPixel(engine::Vec2 posPIXEL, bool isOneTab) override;
  void TabCanvas(engine::Vec2 PosCANCAS, bool isOneTab) override;
  void ClickMir(engine::Vec3 posMir) override;
  void ClickPixel(engine::Vec2 posPIXEL) override;
  void ClickCanvas(engine::Vec2 PosCANCAS) override;
  void ClickEnd() override;
  void HoldMir(engine::Vec3 posMir) override;
  void HoldPixel(engine::Vec2 posPIXEL) override;
  void HoldCanvas(engine::Vec2 PosCANCAS) override;
  void HoldEnd() override;
  void End_handAnimation(HandAnimation& handAnimation) override;
  void TurnOff() override;
  void ShowInfinity() override;
  void HideInfinity() override;
  void ShowFollow() override;
  void HideFollow() override;
  void PingPongMir(engine::Vec3 pos1Mir, engine::Vec3 pos2Mir, float dur) override;
  void PingPongPixel(engine::Vec2 pos1PIXEL, engine::Vec2 pos2PIXEL, float dur) override;
  void PingPongCanvas(engine::Vec2 pos1CANCAS, engine::Vec2 pos2CANCAS, float dur) override;
  void PingPongEnd() override;
  void SwipeMir(engine::Vec3 pos1Mir, engine::Vec3 pos2Mir, float dur) override;
  void SwipePixel(engine::Vec2 pos1PIXEL, engine::Vec2 pos2PIXEL, float dur) override;
  void SwipeCanvas(engine::Vec2 pos1CANCAS, engine::Vec2 pos2CANCAS, float dur) override;
  void SwipeEnd() override;
  void SliderMir(engine::Vec3 pos1Mir, engine::Vec3 pos2Mir, float dur) override;
  void SliderPixel(engine::Vec2 pos1PIXEL, engine::Vec2 pos2PIXEL, float dur) override;
  void SliderCanvas(engine::Vec2 pos1CANCAS, engine::Vec2 pos2CANCAS, float dur) override;
  void SliderEnd() override;
  void ShowJoystick() override;
  void HideJoystick() override;
  void ShowJoystick2() override;
  void HideJoystick2() override;
  void ShowHoriz() override;
  void HideHoriz() override;

  bool IsViewUI() const { return isViewUI; }
  const std::vector<HandAnimation*>& ActiveTapHands() const { return handAnimS_activ; }
  const std::vector<HandAnimation*>& FreeTapHands() const { return handAnimS_store; }

  HandInfinity* handInfinity = nullptr;
  HandHoriz* handHoriz = nullptr;
  HandJoystick* handJoystick = nullptr;
  HandJoystick2* handJoystick2 = nullptr;
  HandFollow* handFollow = nullptr;
  HandPingPong* handPingPong = nullptr;
  HandSwipe* handSwipe = nullptr;
  HandSlider* handSlider = nullptr;
  HandClick* handClick = nullptr;

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  /// Pushes the layer when `widget` exists; false (logged) when the scene lacks it.
  bool TurnOnUI(const void* widget, const char* kind);
  void Try_TurnOff();
  engine::Vec2 PixelOf(engine::Vec3 posMir) const;
  engine::Vec2 CanvasOf(engine::Vec2 posPixel) const;

  ISceneStateManager* sceneStateManager = nullptr;
  // Absent headless (nothing is drawn): a hand then points at screen and canvas points only.
  engine::Optional<engine::RenderWorld> renderWorld_;
  engine::Canvas* myCanvas = nullptr;
  TrackedRef<ISceneState> StateHandUI;
  std::vector<HandAnimation*> handAnimS_store;
  std::vector<HandAnimation*> handAnimS_activ;
  bool isViewUI = false;
};

}  // namespace zonehold
