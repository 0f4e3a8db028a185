/*
 * Shows the pointing hand and starts the tour that fits the stored level. Once the act has ended,
 * Do calls TutorialGO, and the tour it starts calls ON_hand for each target. ON_hand places the
 * hand, raises isProcessHAND and loops the tapping motion; a tap on the hand's button reaches
 * ButtonHand, which stops the loop and lowers the flag the tour waits on.
 */
#include "meta/tutorials/M_TutorialMM.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Ease.h"
#include "engine/ui/UiRect.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/hub/IMatchResult.h"
#include "meta/tutorials/M_Tutorials.h"

namespace zonehold {

using namespace engine;

void M_TutorialMM::Inject(Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  tweens = &c.Resolve<TweenManager>();
  m_ActMM = &c.Resolve<IMatchResult>();
}

void M_TutorialMM::OnStart() {
  // An act that has already ended is handled at once instead of waiting for its signal.
  if (m_ActMM->IsActEnded()) Do();
  else Observe<IOnEndAct>(m_ActMM->OnEndAct());
}

void M_TutorialMM::OnCreate() {
  OFF_CanvasTutorial();
  // Read before any motion moves the picture, since each loop starts from this place and returns
  // to it.
  if (Object* just = hand_just.Get()) hand_just_localPos = just->transform().LocalPosition();
  if (Object* all = hand_all.Get()) all->SetActive(false);
  if (Button* b = hand_Button.Get()) b->onClick.AddListener([this] { ButtonHand(); });
}

void M_TutorialMM::ON_CanvasTutorial() {
  if (Object* c = canvasTutorial.Get()) c->SetActive(true);
}

void M_TutorialMM::OFF_CanvasTutorial() {
  if (Object* c = canvasTutorial.Get()) c->SetActive(false);
}

bool M_TutorialMM::CanvasShown() const {
  Object* c = canvasTutorial.Get();
  return c && c->ActiveSelf();
}

Vec3 M_TutorialMM::TargetPoint(const Object& target) {
  if (const UiRect* r = UiRect::Of(target)) {
    RectF w = r->WorldRect();
    return {w.x + w.w / 2, w.y + w.h / 2, 0};
  }
  return target.transform().Position();
}

namespace {

void Shown(const Handle<Object>& h, bool on) {
  if (Object* o = h.Get()) o->SetActive(on);
}

// Places a hand's root, a UI element anchored at its parent's lower-left corner, over a screen point.
void PlaceAt(Object& all, Vec3 screen) {
  UiRect* r = UiRect::Of(all);
  UiRect* parent = r ? r->ParentRect() : nullptr;
  // Without a parent of positive width there is no scale to divide by, so the point is used as a
  // plain position.
  if (!r || !parent || parent->Size().x <= 0) {
    all.transform().SetPosition(screen);
    return;
  }
  RectF p = parent->WorldRect();
  // World size per canvas unit: a parent 1080 units wide that covers 540 gives 0.5, so a point 270
  // from its left edge lands at 540 units.
  float scale = p.w / parent->Size().x;
  r->SetAnchors({0, 0}, {0, 0});
  r->SetAnchoredPosition({(screen.x - p.x) / scale, (screen.y - p.y) / scale});
}

// Turns the hand upside down, to point down from above, when its pictures would hang below the
// screen's bottom edge under a target (the tab bar), so that the player sees the hand that points.
void FaceOnScreen(Object& all, Vec3 screen, const Object& just, Vec3 justRest, const Object& click) {
  UiRect* r = UiRect::Of(all);
  float lowest = 0;  // below the root, in its units
  for (const Object* o : {&just, &click})
    if (const UiRect* p = UiRect::Of(*o)) {
      // The moving picture is measured at its resting place, because an interrupted loop may have
      // left it elsewhere.
      float y = o == &just ? justRest.y : o->transform().LocalPosition().y;
      // The picture's lower edge: y -40, height 100 and pivot 0.5 give -90. At scale 1, a target
      // at screen height 60 would put it at -30, so the hand is flipped.
      lowest = std::min(lowest, y - p->Size().y * p->Pivot().y);
    }
  float scale = r && r->Size().x > 0 ? r->WorldRect().w / r->Size().x : 1;
  bool flip = screen.y + lowest * scale < 0;
  // Written in both cases, so a flip made for an earlier target is undone.
  all.transform().SetLocalScale({1, flip ? -1.0f : 1.0f, 1});
}

}  // namespace

void M_TutorialMM::ON_hand(Vec3 posMir) {
  Object* all = hand_all.Get();
  Object* just = hand_just.Get();
  Object* click = hand_click.Get();
  Object* krug = hand_krug.Get();
  if (!all || !just || !click || !krug) {
    Log::Error("{}: the hand lacks one of its pictures", Path());
    isProcessHAND = true;
    return;
  }
  PlaceAt(*all, posMir);
  FaceOnScreen(*all, posMir, *just, hand_just_localPos, *click);
  all->SetActive(true);
  krug->transform().SetLocalScale({0, 0, 0});
  click->SetActive(false);
  just->SetActive(true);
  just->transform().SetLocalPosition(hand_just_localPos);
  isProcessHAND = true;
  // The previous loop must end before a new one drives the same pictures.
  mySequence.Kill();
  Vec3 pressed = click->transform().LocalPosition();
  // The callbacks run later and repeatedly, so they hold handles and check them instead of keeping
  // raw pointers.
  Handle<Object> hc = hand_click, hj = hand_just, hk = hand_krug;
  Handle<M_TutorialMM> self = this;
  TweenManager& tw = *tweens;
  mySequence = tw.Sequence(*this)
                   .Append(tw.MoveLocal(just->transform(), pressed, 0.5f).SetEase(Ease::InQuad))
                   .AppendCallback([hc, hj] {
                     Shown(hc, true);
                     Shown(hj, false);
                   })
                   .Append(tw.Scale(krug->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack))
                   .AppendInterval(0.3f)
                   .AppendCallback([hc, hj, hk, self] {
                     Shown(hc, false);
                     Shown(hj, true);
                     // This shrink is started on its own and not appended, so it runs alongside
                     // the hand's way back and adds nothing to the pass: 0.5 + 0.2 + 0.3 + 0.5 =
                     // 1.5 s.
                     if (Object* k = hk.Get(); k && self.Get())
                       self.Get()->tweens->Scale(k->transform(), 0.0f, 0.3f).SetEase(Ease::Linear);
                   })
                   .Append(tw.MoveLocal(just->transform(), hand_just_localPos, 0.5f).SetEase(Ease::OutQuad))
                   .SetLoops(-1);
}

void M_TutorialMM::ButtonHand() {
  // A tap while no hand is waiting changes nothing.
  if (!isProcessHAND) return;
  mySequence.Kill();
  Shown(hand_all, false);
  isProcessHAND = false;
}

void M_TutorialMM::Do() {
  if (wentThisVisit_) return;
  // Set before the tour starts, so a repeated end signal cannot start it again.
  wentThisVisit_ = true;
  TutorialGO();
}

namespace {

template <class T>
void Start(Scene& scene) {
  // A scene without this tour's component simply starts nothing.
  if (T* t = scene.FindFirst<T>()) t->StartTutor();
}

}  // namespace

void M_TutorialMM::TutorialGO() {
  Scene& scene = object().scene();
  // The tour number is one below the level: level 3 starts M_Tutorial_2. Coming back at the same
  // level is harmless, as StartTutor returns when the tour is done.
  switch (dataMainManager->Get<int32_t>(DataMainPeremen::nLevel)) {
    case 2: Start<M_Tutorial_1>(scene); break;
    case 3: Start<M_Tutorial_2>(scene); break;
    case 4: Start<M_Tutorial_3>(scene); break;
    case 5: Start<M_Tutorial_4>(scene); break;
    default: break;
  }
}

}  // namespace zonehold
