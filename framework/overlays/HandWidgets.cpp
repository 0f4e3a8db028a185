/*
 * Drives the hand pictures used by the hints: the tap clip, the looping click, the curves, the
 * finger follower, the joysticks and the strokes between two points. Touch and update events move
 * the curves, follower and joysticks, while the click, back-and-forth and stroke hands each run
 * one endless tween sequence that is killed before a new one is built. The isShow and isWork flags
 * tell the manager which are busy, so a hide has to clear them. The follower, the back-and-forth
 * hand and the strokes share the manager's static hand, so hiding one takes it from the others.
 */
#include "framework/overlays/HandWidgets.h"

#include <cmath>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tasks/Animation.h"
#include "engine/ui/Canvas.h"
#include "framework/overlays/IHandManager.h"

namespace zonehold {

namespace {
constexpr engine::Vec2 kOffScreen{-1000, -1000};

// An empty handle is skipped, so callers need not check for a picture that is missing or
// destroyed.
void SetShown(const engine::Handle<engine::Object>& h, bool on) {
  if (engine::Object* o = h.Get()) o->SetActive(on);
}

float ScaleOf(const engine::Canvas* c) {
  float s = c ? c->ScaleFactor() : 1;
  return s > 0 ? s : 1;
}

// Tweens a rect's anchored position from `from` to `to`.
engine::Tween MoveAnchored(engine::TweenManager& tw, const engine::Tracked& owner, engine::Object& o, engine::Vec2 from,
                           engine::Vec2 to, float dur) {
  // The handle lets the tween outlive the object: the read then gives zero and the write does
  // nothing.
  engine::Handle<engine::Object> h = o;
  return tw
      .To(owner, [h] { return h.Get() ? HandRect(*h.Get()).AnchoredPosition() : engine::Vec2{}; },
          [h](engine::Vec2 p) {
            if (engine::Object* x = h.Get()) HandRect(*x).SetAnchoredPosition(p);
          },
          to, dur)
      .From(from);
}
}  // namespace

engine::UiRect& HandRect(engine::Object& o) {
  if (auto* r = o.GetComponent<engine::UiRect>()) return *r;
  return o.AddComponent<engine::UiRect>();
}

// ---- tap hand ----

void HandAnimation::Inject(engine::Container& c) {
  handManager = &c.Resolve<IHandManager>();
  clips_ = &c.Resolve<engine::ClipPlayer>();
}

void HandAnimation::OnCreate() {
  AbstractBehaviour::OnCreate();
  object().SetActive(false);
}

bool HandAnimation::IsPlaying() const { return clips_->IsPlaying(object()); }

void HandAnimation::Tap(engine::Vec2 PosCANCAS, bool isOneTab) {
  // The manager may hand over one that is still playing, so its old clip is stopped first.
  if (clips_->IsPlaying(object())) clips_->Stop(object());
  HandRect(object()).SetAnchoredPosition(PosCANCAS);
  object().SetActive(true);
  float speed = handManager ? handManager->SPEED_ANIM() : 1;
  std::function<void()> onEnd;
  // Only a single tap puts itself away when its clip ends; otherwise no end callback is set and
  // the hand stays active until it is turned off or tapped anew.
  if (isOneTab) {
    engine::Handle<HandAnimation> self = this;
    onEnd = [self] {
      HandAnimation* h = self.Get();
      if (!h) return;
      h->clips_->Stop(h->object());
      h->object().SetActive(false);
      // Last, because the manager may give the hand out again as soon as it is back in the store.
      if (IHandManager* m = h->handManager.Get()) m->End_handAnimation(*h);
    };
  }
  if (!clips_->Play(object(), TapHand, speed, std::move(onEnd)))
    engine::Log::Warning("{}: no tap clip \"{}\"", Path(), TapHand);
}

void HandAnimation::TurnOff() {
  if (clips_->IsPlaying(object())) clips_->Stop(object());
  object().SetActive(false);
}

// ---- click and hold ----

void HandClick::Inject(engine::Container& c) { tweens_ = &c.Resolve<engine::TweenManager>(); }

void HandClick::OnCreate() {
  AbstractBehaviour::OnCreate();
  // The rest position is read before a sequence has moved the picture; Start returns it there,
  // since a killed sequence can leave it part of the way.
  if (engine::Object* j = hand_just.Get()) hand_just_localPos = j->transform().LocalPosition();
}

void HandClick::Start(engine::Vec2 pos, float wait, float shrink, float back) {
  isWork = true;
  engine::Object* all = hand_all.Get();
  engine::Object* krug = hand_krug.Get();
  engine::Object* click = hand_click.Get();
  engine::Object* just = hand_just.Get();
  if (!all || !krug || !click || !just) {
    engine::Log::Warning("{}: the click hand lacks one of its pictures; nothing shown", Path());
    return;
  }
  HandRect(*all).SetAnchoredPosition(pos);
  all->SetActive(true);
  krug->transform().SetLocalScale({0, 0, 0});
  click->SetActive(false);
  just->SetActive(true);
  just->transform().SetLocalPosition(hand_just_localPos);
  mySequence.Kill();
  engine::Vec3 pressed = click->transform().LocalPosition();
  engine::Handle<engine::Object> hc = hand_click, hj = hand_just, hk = hand_krug;
  engine::TweenManager& tw = *tweens_;
  engine::Handle<HandClick> self = this;
  // One pass: 0.5 s to press, 0.2 s for the ring to grow, the wait, then the way back. With wait
  // 0.3 and back 0.5 that is 1.5 s.
  mySequence = tw.Sequence(*this)
                   .Append(tw.MoveLocal(just->transform(), pressed, 0.5f).SetEase(engine::Ease::InQuad))
                   .AppendCallback([hc, hj] {
                     SetShown(hj, false);
                     SetShown(hc, true);
                   })
                   .Append(tw.Scale(krug->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack))
                   .AppendInterval(wait)
                   .AppendCallback([hc, hj, hk, shrink, self] {
                     SetShown(hc, false);
                     SetShown(hj, true);
                     // Started beside the sequence, so the ring shrinks while the hand is drawing
                     // back.
                     if (engine::Object* k = hk.Get(); k && self.Get())
                       self.Get()->tweens_->Scale(k->transform(), 0.0f, shrink).SetEase(engine::Ease::Linear);
                   })
                   .Append(tw.MoveLocal(just->transform(), hand_just_localPos, back).SetEase(engine::Ease::OutQuad))
                   .SetLoops(-1);
}

void HandClick::EndClick() {
  mySequence.Kill();
  SetShown(hand_all, false);
  isWork = false;
}

// ---- figure eight and sideways ----

void HandCurve::Inject(engine::Container& c) { sceneState = &c.Resolve<ISceneState>(); }

void HandCurve::OnStart() {
  AbstractBehaviour::OnStart();
  // Show may have come before the first start; hiding then would undo it.
  if (!isShow) object().SetActive(false);
}

void HandCurve::OnEnable() {
  AbstractBehaviour::OnEnable();
  if (ISceneState* s = sceneState.Get()) Observe<IOnUpdate>(s->OnUpdate());
}

void HandCurve::Show() {
  if (isShow) return;
  // Set before the object wakes, so an OnStart run by the activation leaves it visible.
  isShow = true;
  object().SetActive(true);
}

void HandCurve::Hide() {
  isShow = false;
  object().SetActive(false);
}

void HandCurve::Do(float timeDelta) {
  if (!isShow) return;
  // The phase is kept across Hide, so the hand resumes where it left off; one round takes 2 pi /
  // speed seconds.
  t += timeDelta * speed;
  if (engine::Object* h = RT_hand.Get()) HandRect(*h).SetAnchoredPosition(At(t));
}

engine::Vec2 HandInfinity::At(float phase) const {
  // The doubled sine frequency makes the eight: phase 0 gives (w, 0), a quarter of pi gives about
  // (0.71w, 0.5h) and half of pi crosses the centre at (0, 0).
  return {std::cos(phase) * w, std::sin(2 * phase) * 0.5f * h};
}

engine::Vec2 HandHoriz::At(float phase) const { return {std::cos(phase) * 100, 0}; }

// ---- following the finger ----

void HandFollow::Inject(engine::Container& c) {
  handManager = &c.Resolve<IHandManager>();
  touchManager = &c.Resolve<ITouchManager>();
}

void HandFollow::OnEnable() {
  AbstractBehaviour::OnEnable();
  if (!myCanvas) myCanvas = object().FindInChildren<engine::Canvas>(true);
  // Touch end comes through the relay because the plain Do(Vec2) already serves the moving touch.
  endRelay_.fn = [this](engine::Vec2 p) { End(p); };
  Observe<IOnTouchBegin>(touchManager->OnTouchBegin());
  Observe<IOnTouchCurrent>(touchManager->OnTouchCurrent());
  ObserverHandle h;
  Observers().Observe(h, touchManager->OnTouchEnd(), endRelay_);
}

float HandFollow::Scale() const {
  if (myCanvas) return ScaleOf(myCanvas);
  IHandManager* m = handManager.Get();
  return ScaleOf(m ? m->Get_Camera_Canvas().second : nullptr);
}

void HandFollow::Show() {
  if (IHandManager* m = handManager.Get()) handStatic = m->HandStatic();
  isWork = true;
}

void HandFollow::Hide() {
  SetShown(handStatic, false);
  isWork = false;
}

void HandFollow::Place(engine::Vec2 p) {
  engine::Object* hs = handStatic.Get();
  if (!hs) return;
  hs->SetActive(true);
  // Touches arrive in pixels: at canvas scale 2, (600, 400) is placed at (300, 200).
  HandRect(*hs).SetAnchoredPosition(p / Scale());
  isView_screenPoint = true;
}

void HandFollow::Do(engine::Vec2 p, bool) {
  if (!isWork) return;
  // A new touch starts the clock and the reference point that tell a tap from a hold or drag.
  FIRST_screenPoint = LAST_screenPoint = p;
  FIRST_dateTime = time().realtimeSinceStartup;
  isView_screenPoint = false;
}

void HandFollow::Do(engine::Vec2 p) {
  if (!isWork) return;
  LAST_screenPoint = p;
  // A resting finger shows the hand after 0.3 s; a finger that has moved shows it at once below.
  if (!isView_screenPoint && time().realtimeSinceStartup - FIRST_dateTime > 0.3) Place(p);
  if ((p - FIRST_screenPoint).SqrLength() < 1e-10f) return;
  Place(p);
}

void HandFollow::End(engine::Vec2 p) {
  if (!isWork) return;
  SetShown(handStatic, false);
  isView_screenPoint = false;
  // Lifted in under 0.3 s at the point where it began, the touch is shown as a single tap instead:
  // at 0.2 s it taps, at 0.4 s it does not.
  if ((p - FIRST_screenPoint).SqrLength() < 1e-10f && time().realtimeSinceStartup - FIRST_dateTime < 0.3)
    if (IHandManager* m = handManager.Get()) m->TabPixel(p, true);
}

// ---- joysticks ----

void HandJoystickBase::Inject(engine::Container& c) { touchManager = &c.Resolve<ITouchManager>(); }

void HandJoystickBase::OnEnable() {
  AbstractBehaviour::OnEnable();
  endRelay_.fn = [this](engine::Vec2 p) { End(p); };
  Observe<IOnTouchBegin>(touchManager->OnTouchBegin());
  ObserverHandle h;
  Observers().Observe(h, touchManager->OnTouchEnd(), endRelay_);
}

float HandJoystickBase::Scale() const { return ScaleOf(object().GetComponentInParent<engine::Canvas>()); }

void HandJoystickBase::PlaceKnob(engine::Vec2 at) {
  if (engine::Object* k = RT_Circl.Get()) HandRect(*k).SetAnchoredPosition(at);
}

void HandJoystickBase::Show() {
  if (isShow) return;
  isShow = true;
  // Parked off screen but active, so it is ready for the next touch to place it.
  HandRect(object()).SetAnchoredPosition(kOffScreen);
  object().SetActive(true);
}

void HandJoystickBase::Hide() {
  isShow = false;
  object().SetActive(false);
}

void HandJoystickBase::End(engine::Vec2) {
  if (isShow) HandRect(object()).SetAnchoredPosition(kOffScreen);
}

void HandJoystick::OnEnable() {
  HandJoystickBase::OnEnable();
  Observe<IOnTouchJoystick>(touchManager->OnTouchJoystick());
}

void HandJoystick::Do(engine::Vec2 p, bool) {
  if (!isShow) return;
  HandRect(object()).SetAnchoredPosition(p / Scale());
  PlaceKnob({0, 0});
}

void HandJoystick::Do(engine::Vec2 offset) {
  // An offset of length 1 puts the knob 75 canvas units from the centre.
  if (isShow) PlaceKnob(offset * 75.0f);
}

void HandJoystick2::OnEnable() {
  HandJoystickBase::OnEnable();
  Observe<IOnTouchJoystick2>(touchManager->OnTouchJoystick2());
}

void HandJoystick2::Hide() {
  HandJoystickBase::Hide();
  isTouch = false;
}

void HandJoystick2::End(engine::Vec2 p) {
  HandJoystickBase::End(p);
  // Cleared so that an offset arriving after the touch ended cannot bring the stick back on
  // screen.
  isTouch = false;
}

void HandJoystick2::Do(engine::Vec2, bool) {
  if (isShow) isTouch = true;
}

void HandJoystick2::Do(engine::Vec2 offset, engine::Vec2 center) {
  if (!isShow || !isTouch) return;
  // The base follows the given centre on each event, unlike HandJoystick, which stays where the
  // touch began.
  HandRect(object()).SetAnchoredPosition(center / Scale());
  PlaceKnob(offset * radiusCirclCanvas);
}

// ---- back and forth ----

void HandPingPong::Inject(engine::Container& c) {
  handManager = &c.Resolve<IHandManager>();
  tweens_ = &c.Resolve<engine::TweenManager>();
}

void HandPingPong::ShowPingPong(engine::Vec2 pos1, engine::Vec2 pos2, float dur) {
  isWork = true;
  IHandManager* m = handManager.Get();
  engine::Object* hs = m ? m->HandStatic() : nullptr;
  mySequence.Kill();
  if (!hs) {
    engine::Log::Warning("{}: no static hand to move", Path());
    return;
  }
  hs->SetActive(true);
  HandRect(*hs).SetAnchoredPosition(pos1);
  engine::TweenManager& tw = *tweens_;
  // Out and back take dur each, so a full pass with dur 0.8 lasts 1.6 s.
  mySequence = tw.Sequence(*this)
                   .Append(MoveAnchored(tw, *this, *hs, pos1, pos2, dur))
                   .Append(MoveAnchored(tw, *this, *hs, pos2, pos1, dur))
                   .SetLoops(-1)
                   .SetUnscaled();
}

void HandPingPong::HidePingPong() {
  mySequence.Kill();
  IHandManager* m = handManager.Get();
  if (engine::Object* hs = m ? m->HandStatic() : nullptr) hs->SetActive(false);
  isWork = false;
}

// ---- swipe and drag ----

void HandStroke::Inject(engine::Container& c) {
  handManager = &c.Resolve<IHandManager>();
  tweens_ = &c.Resolve<engine::TweenManager>();
}

void HandStroke::OnCreate() {
  AbstractBehaviour::OnCreate();
  SetShown(line, false);
}

void HandStroke::Show(engine::Vec2 pos1, engine::Vec2 pos2, float dur) {
  isWork = true;
  IHandManager* m = handManager.Get();
  engine::Object* hs = m ? m->HandStatic() : nullptr;
  engine::Object* ln = line.Get();
  mySequence.Kill();
  if (!hs || !ln) {
    engine::Log::Warning("{}: no static hand or trail to move", Path());
    return;
  }
  engine::Vec2 d = pos2 - pos1;
  // The trail points along the stroke: from (0, 0) to (0, 200) the angle is 90 degrees and the
  // length 200.
  float angle = std::atan2(d.y, d.x) * engine::kRad2Deg;
  ln->SetActive(true);
  HandRect(*ln).SetAnchoredPosition(pos1);
  ln->transform().SetLocalEulerAngles({0, 0, angle});
  engine::Vec3 s = ln->transform().LocalScale();
  ln->transform().SetLocalScale({0, s.y, s.z});
  engine::TweenManager& tw = *tweens_;
  engine::Handle<engine::Object> hh = *hs;
  float length = d.Length();
  // Hand and trail move together with the same easing, so the trail grows in step with the hand.
  // After the stroke the hand is hidden for dur times PauseFactor, then the next pass shows it
  // again.
  mySequence = tw.Sequence(*this)
                   .AppendCallback([hh] { SetShown(hh, true); })
                   .Append(MoveAnchored(tw, *this, *hs, pos1, pos2, dur).SetEase(StrokeEase()))
                   .Join(tw.ScaleAxis(ln->transform(), 0, length, dur).From(0.0f).SetEase(StrokeEase()))
                   .AppendCallback([hh] { SetShown(hh, false); })
                   .AppendInterval(dur * PauseFactor())
                   .SetLoops(-1)
                   .SetUnscaled();
}

void HandStroke::Hide() {
  mySequence.Kill();
  IHandManager* m = handManager.Get();
  if (engine::Object* hs = m ? m->HandStatic() : nullptr) hs->SetActive(false);
  SetShown(line, false);
  isWork = false;
}

}  // namespace zonehold
