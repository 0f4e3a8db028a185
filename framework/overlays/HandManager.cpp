/*
 * Shows pointing hands on a shared UI layer and takes the points of a hint in three forms: world,
 * pixel and canvas. World points pass through PixelOf and pixels through CanvasOf, so the canvas
 * version does the work. A hint goes through TurnOnUI, which pushes the layer's state once; ends
 * and hides go through Try_TurnOff, which pops it when no hint is left. Tap hands move between a
 * free and an active list, while the other hints use widgets found in the scene.
 */
#include "framework/overlays/HandManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Canvas.h"
#include "framework/flow/SceneState.h"

namespace zonehold {

namespace {
template <class W>
W* FirstActive(engine::Object& root) {
  // A disabled component is passed over, so a hint whose widget is switched off counts as absent.
  for (W* w : root.FindAllInChildren<W>())
    if (w->Enabled()) return w;
  return nullptr;
}
}  // namespace

void HandManager::Inject(engine::Container& c) {
  sceneStateManager = &c.Resolve<ISceneStateManager>();
  renderWorld_.Resolve(c);
}

void HandManager::OnCreate() {
  AbstractService::OnCreate();
  // Found first, because the tap hands made below become its children.
  myCanvas = FirstActive<engine::Canvas>(object());
  if (SceneState* s = FirstActive<SceneState>(object())) StateHandUI = static_cast<ISceneState*>(s);
  else engine::Log::Warning("{}: no scene state for the hand layer", Path());
  handInfinity = FirstActive<HandInfinity>(object());
  handHoriz = FirstActive<HandHoriz>(object());
  handJoystick = FirstActive<HandJoystick>(object());
  handJoystick2 = FirstActive<HandJoystick2>(object());
  handFollow = FirstActive<HandFollow>(object());
  handPingPong = FirstActive<HandPingPong>(object());
  handSwipe = FirstActive<HandSwipe>(object());
  handSlider = FirstActive<HandSlider>(object());
  handClick = FirstActive<HandClick>(object());
  if (countHandAnim > 0 && pref_handAnimation.empty())
    engine::Log::Warning("{}: no tap-hand template; taps show nothing", Path());
  for (int i = 0; i < countHandAnim && !pref_handAnimation.empty(); ++i) {
    engine::Object& o = runtime().Instantiate(pref_handAnimation, myCanvas ? &myCanvas->object() : &object());
    // Clears whatever offset, turn or size the template brings, so each copy starts unshifted
    // under its parent.
    o.transform().SetLocalPosition({0, 0, 0});
    o.transform().SetLocalRotation(engine::Quat::Identity());
    o.transform().SetLocalScale({1, 1, 1});
    HandAnimation* h = o.GetComponent<HandAnimation>();
    if (!h) throw std::logic_error("HandManager: template " + pref_handAnimation + " has no tap hand");
    // A new hand starts out free; with countHandAnim 3 the store holds three and the active list
    // none.
    handAnimS_store.push_back(h);
  }
}

void HandManager::OnStart() {
  AbstractService::OnStart();
  if (engine::Object* hs = handStatic.Get()) hs->SetActive(false);
  if (isForVideo_ShowFollow) {
    // The call comes a second later, when the manager may be gone, so it carries a handle instead
    // of a plain pointer.
    engine::Handle<HandManager> self = this;
    runtime().projectContainer().Resolve<engine::TweenManager>().DelayedCall(*this, 1.0f, [self] {
      if (HandManager* m = self.Get()) m->ShowFollow();
    });
  }
}

std::pair<engine::Camera*, engine::Canvas*> HandManager::Get_Camera_Canvas() const {
  // Without a render world the camera is null; callers that need it have to check, as PixelOf
  // does.
  return {renderWorld_ ? renderWorld_->MainCamera() : nullptr, myCanvas};
}

engine::Vec2 HandManager::PixelOf(engine::Vec3 posMir) const {
  engine::Camera* cam = Get_Camera_Canvas().first;
  if (!cam) throw std::logic_error("HandManager: a world point needs the main camera, and the scene has none");
  return cam->WorldToScreenPoint(posMir).xy();
}

engine::Vec2 HandManager::CanvasOf(engine::Vec2 posPixel) const {
  // Canvas units are pixels divided by the canvas scale: at scale 2, pixel (400, 300) becomes
  // (200, 150). A missing canvas or a scale of zero or less counts as 1, which avoids dividing by
  // zero.
  float s = myCanvas ? myCanvas->ScaleFactor() : 1;
  return posPixel / (s > 0 ? s : 1);
}

bool HandManager::TurnOnUI(const void* widget, const char* kind) {
  if (!widget) {
    engine::Log::Warning("{}: the scene has no {} hand; nothing shown", Path(), kind);
    return false;
  }
  // Only the first hint pushes the state; later ones find isViewUI set and join the layer already
  // there.
  if (!isViewUI) {
    isViewUI = true;
    if (ISceneState* s = StateHandUI.Get()) sceneStateManager->Push(*s);
  }
  return true;
}

// Ends and hides finish here, so one hint still running is enough to keep the layer up.
void HandManager::Try_TurnOff() {
  // A widget the scene lacks is idle.
  if ((handInfinity && handInfinity->isShow) || (handHoriz && handHoriz->isShow) ||
      (handJoystick && handJoystick->isShow) || (handJoystick2 && handJoystick2->isShow) ||
      (handFollow && handFollow->isWork) || (handPingPong && handPingPong->isWork) ||
      (handSwipe && handSwipe->isWork) || (handSlider && handSlider->isWork))
    return;
  if (handClick && handClick->isWork) return;
  if (!handAnimS_activ.empty() || !isViewUI) return;
  isViewUI = false;
  if (ISceneState* s = StateHandUI.Get()) sceneStateManager->Pop(*s);
}

// ---- taps ----

void HandManager::TabMir(engine::Vec3 posMir, bool isOneTab) { TabPixel(PixelOf(posMir), isOneTab); }
void HandManager::TabPixel(engine::Vec2 posPIXEL, bool isOneTab) { TabCanvas(CanvasOf(posPIXEL), isOneTab); }

void HandManager::TabCanvas(engine::Vec2 PosCANCAS, bool isOneTab) {
  if (handAnimS_store.empty() && handAnimS_activ.empty()) {
    engine::Log::Warning("{}: no tap hand to show", Path());
    return;
  }
  // The argument is never null, so the call cannot refuse; it is here to bring up the layer.
  TurnOnUI(this, "tap");
  HandAnimation* h = nullptr;
  if (!handAnimS_store.empty()) {
    h = handAnimS_store.back();
    handAnimS_store.pop_back();
    handAnimS_activ.push_back(h);
  } else {
    // With no free hand the longest-serving one is taken over and moved to the back: with A and B
    // active, the third tap reuses A and leaves B, A.
    h = handAnimS_activ.front();
    if (handAnimS_activ.size() > 1) {
      handAnimS_activ.erase(handAnimS_activ.begin());
      handAnimS_activ.push_back(h);
    }
  }
  h->Tap(PosCANCAS, isOneTab);
}

void HandManager::End_handAnimation(HandAnimation& handAnimation) {
  auto it = std::find(handAnimS_activ.begin(), handAnimS_activ.end(), &handAnimation);
  // A hand that TurnOff has already returned is not stored a second time, which would let two taps
  // share it.
  if (it == handAnimS_activ.end()) return;
  handAnimS_activ.erase(it);
  // The layer stays up after this; the next end or hide can pop it.
  handAnimS_store.push_back(&handAnimation);
}

// ---- click and hold ----

void HandManager::ClickMir(engine::Vec3 posMir) { ClickPixel(PixelOf(posMir)); }
void HandManager::ClickPixel(engine::Vec2 posPIXEL) { ClickCanvas(CanvasOf(posPIXEL)); }
void HandManager::ClickCanvas(engine::Vec2 PosCANCAS) {
  if (TurnOnUI(handClick, "click")) handClick->StartClick(PosCANCAS);
}
void HandManager::ClickEnd() {
  if (handClick) handClick->EndClick();
  Try_TurnOff();
}
void HandManager::HoldMir(engine::Vec3 posMir) { HoldPixel(PixelOf(posMir)); }
void HandManager::HoldPixel(engine::Vec2 posPIXEL) { HoldCanvas(CanvasOf(posPIXEL)); }
void HandManager::HoldCanvas(engine::Vec2 PosCANCAS) {
  // Holds use the same widget as clicks, so the two cannot be shown side by side.
  if (TurnOnUI(handClick, "hold")) handClick->StartHold(PosCANCAS);
}
void HandManager::HoldEnd() {
  if (handClick) handClick->EndHold();
  Try_TurnOff();
}

// ---- the rest ----

void HandManager::TurnOff() {
  if (!isViewUI) return;
  // The hands are moved back directly, since End_handAnimation would erase from the list this loop
  // walks.
  for (HandAnimation* h : handAnimS_activ) {
    h->TurnOff();
    handAnimS_store.push_back(h);
  }
  handAnimS_activ.clear();
  HideInfinity();
  HideHoriz();
  HideFollow();
  PingPongEnd();
  SwipeEnd();
  SliderEnd();
  ClickEnd();
  isViewUI = false;
  if (ISceneState* s = StateHandUI.Get()) sceneStateManager->Pop(*s);
}

void HandManager::ShowInfinity() {
  if (TurnOnUI(handInfinity, "figure-eight")) handInfinity->Show();
}
void HandManager::HideInfinity() {
  if (handInfinity) handInfinity->Hide();
  // Runs even when the widget is missing or already hidden; Try_TurnOff does nothing if the layer
  // is down.
  Try_TurnOff();
}
void HandManager::ShowHoriz() {
  if (TurnOnUI(handHoriz, "sideways")) handHoriz->Show();
}
void HandManager::HideHoriz() {
  if (handHoriz) handHoriz->Hide();
  Try_TurnOff();
}
void HandManager::ShowFollow() {
  // The follow hand appears only with a later touch; this readies it and brings up the layer.
  if (TurnOnUI(handFollow, "follow")) handFollow->Show();
}
void HandManager::HideFollow() {
  if (handFollow) handFollow->Hide();
  Try_TurnOff();
}
void HandManager::ShowJoystick() {
  if (TurnOnUI(handJoystick, "joystick")) handJoystick->Show();
}
void HandManager::HideJoystick() {
  if (handJoystick) handJoystick->Hide();
  Try_TurnOff();
}
void HandManager::ShowJoystick2() {
  if (TurnOnUI(handJoystick2, "floating joystick")) handJoystick2->Show();
}
void HandManager::HideJoystick2() {
  if (handJoystick2) handJoystick2->Hide();
  Try_TurnOff();
}

void HandManager::PingPongMir(engine::Vec3 a, engine::Vec3 b, float dur) { PingPongPixel(PixelOf(a), PixelOf(b), dur); }
// Both points are converted at the call, so a canvas rescaled later does not change the path.
void HandManager::PingPongPixel(engine::Vec2 a, engine::Vec2 b, float dur) { PingPongCanvas(CanvasOf(a), CanvasOf(b), dur); }
void HandManager::PingPongCanvas(engine::Vec2 a, engine::Vec2 b, float dur) {
  if (TurnOnUI(handPingPong, "back-and-forth")) handPingPong->ShowPingPong(a, b, dur);
}
void HandManager::PingPongEnd() {
  if (handPingPong) handPingPong->HidePingPong();
  Try_TurnOff();
}

void HandManager::SwipeMir(engine::Vec3 a, engine::Vec3 b, float dur) { SwipePixel(PixelOf(a), PixelOf(b), dur); }
void HandManager::SwipePixel(engine::Vec2 a, engine::Vec2 b, float dur) { SwipeCanvas(CanvasOf(a), CanvasOf(b), dur); }
void HandManager::SwipeCanvas(engine::Vec2 a, engine::Vec2 b, float dur) {
  if (TurnOnUI(handSwipe, "swipe")) handSwipe->ShowSwipe(a, b, dur);
}
void HandManager::SwipeEnd() {
  if (handSwipe) handSwipe->HideSwipe();
  Try_TurnOff();
}

void HandManager::SliderMir(engine::Vec3 a, engine::Vec3 b, float dur) { SliderPixel(PixelOf(a), PixelOf(b), dur); }
void HandManager::SliderPixel(engine::Vec2 a, engine::Vec2 b, float dur) { SliderCanvas(CanvasOf(a), CanvasOf(b), dur); }
void HandManager::SliderCanvas(engine::Vec2 a, engine::Vec2 b, float dur) {
  if (TurnOnUI(handSlider, "drag")) handSlider->ShowSlider(a, b, dur);
}
void HandManager::SliderEnd() {
  if (handSlider) handSlider->HideSlider();
  Try_TurnOff();
}

}  // namespace zonehold
