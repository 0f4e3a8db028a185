/*
 * Shows one chest place and moves its chest from closed through the countdown to ready. The place
 * index picks a saved record in DataChestMM, and the status there decides everything; the class
 * itself keeps only display state. Set_Update chooses the look from the record, Tick runs each
 * frame to refresh the countdown and mark a finished chest, and a tap leads to the chest window or
 * to opening the chest. Init sets the index that all of these use.
 */
#include "meta/chests/M_Chest.h"

#include <cmath>

#include "battle/records/DataChestMM.h"
#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiRect.h"
#include "framework/overlays/FlyScript.h"
#include "framework/overlays/IUIFlyManager.h"
#include "framework/saves/SaveOrWarn.h"
#include "framework/util/NumberFormat.h"
#include "framework/windows/IWindManager.h"
#include "meta/chests/M_ChestMM.h"
#include "meta/hub/MetaUi.h"

namespace zonehold {

using namespace engine;

namespace {
void RebuildWithParent(const Handle<Label>& h) {
  Label* l = h.Get();
  if (!l) return;
  if (auto* r = l->object().GetComponent<UiRect>()) RebuildLayoutNow(*r);
  if (Object* p = l->object().Parent())
    if (auto* r = p->GetComponent<UiRect>()) RebuildLayoutNow(*r);
}
}  // namespace

void M_Chest::Inject(Container& c) {
  dataChestMM = &c.Resolve<DataChestMM>();
  windManager = &c.Resolve<IWindManager>();
  m_ChestMM = &c.Resolve<M_ChestMM>();
  uiFlyManager = &c.Resolve<IUIFlyManager>();
  sprites.Resolve(c);
  tweens = &c.Resolve<TweenManager>();
}

void M_Chest::OnCreate() {
  // A button set in the scene wins; otherwise the one on this object is used, if there is one.
  if (!button) button = object().GetComponent<Button>();
  if (Button* b = button.Get()) b->onClick.AddListener([this] { ClickButton(); });
}

void M_Chest::Init(int indexPlace1) { indexPlace = indexPlace1; }

// Hours appear only from 60 minutes on, and the minutes are then padded: 45 gives "45m", 60 gives
// "1h 00m", 90 gives "1h 30m".
std::string M_Chest::ClosedText(int countMinutForOpen) {
  int h = static_cast<int>(std::floor((static_cast<double>(countMinutForOpen) + 0.001) / 60));
  int m = countMinutForOpen - 60 * h;
  if (h <= 0) return std::to_string(m) + "m";
  return std::to_string(h) + "h " + NumberFormat::ZeroPadded(m, 2) + "m";
}

// The largest unit is not padded and the smaller ones are: 3725 leaves 125 after one hour, then 5
// after two minutes, giving "1h 02m 05s"; 65 gives "1m 05s".
std::string M_Chest::CountdownText(int remaining) {
  int h = static_cast<int>(std::floor((static_cast<double>(remaining) + 0.001) / 3600));
  int r = remaining - 3600 * h;
  int m = static_cast<int>(std::floor((static_cast<double>(r) + 0.001) / 60));
  int s = r - 60 * m;
  if (h >= 1) return std::to_string(h) + "h " + NumberFormat::ZeroPadded(m, 2) + "m " + NumberFormat::ZeroPadded(s, 2) + "s";
  if (m >= 1) return std::to_string(m) + "m " + NumberFormat::ZeroPadded(s, 2) + "s";
  return std::to_string(s) + "s";
}

int M_Chest::ElapsedSeconds(int64_t nowTicks, int64_t startTicks) {
  // A tick is 100 ns, so ten million make a second. Halves then round to the even number: 2.5 s
  // counts as 2 and 3.5 s as 4.
  double seconds = static_cast<double>(nowTicks - startTicks) / 10'000'000.0;
  auto narrowed = static_cast<float>(seconds);
  double rounded = NumberFormat::RoundHalfToEven(static_cast<double>(narrowed));
  // Limited before the cast, because converting a double outside the range of int is undefined;
  // two billion still fits.
  if (rounded > 2e9) return 2'000'000'000;  // far forward: long ready
  if (rounded < -2e9) return -2'000'000'000;
  return static_cast<int>(rounded);
}

void M_Chest::ShowLook(Object* on) {
  // Looks are compared by pointer, so a null argument hides all four.
  for (auto* h : {&GOB_Empty, &GOB_Closed, &GOB_Time, &GOB_needOpen})
    if (Object* o = h->Get()) o->SetActive(o == on);
}

void M_Chest::UpdateMainInfo(int lvlChest) {
  for (auto& l : textLVL) meta_ui::Write(l, "lvl " + std::to_string(lvlChest));
  const ChestTable& row = dataChestMM->Get_ChestTable(lvlChest);
  // Without sprites the level texts are already written and the images keep their pictures.
  if (!sprites) return;
  Sprite s = sprites->Named(row.sprite);
  for (auto& i : imageChest)
    if (Image* img = i.Get()) img->SetSprite(s);
}

void M_Chest::ShowClosed(int lvlChest) {
  ShowLook(GOB_Closed.Get());
  UpdateMainInfo(lvlChest);
  meta_ui::Write(Closed_time, ClosedText(dataChestMM->Get_ChestTable(lvlChest).countMinutForOpen));
  RebuildWithParent(Closed_time);
}

void M_Chest::Set_Update(bool isAnim) {
  // The rocking of a ready chest loops without end, so it is stopped before any look is chosen;
  // otherwise it would run on a hidden object or be doubled.
  TweenerCore1.Kill();
  const ChestPlaceSave* p = dataChestMM->Get_ChestPlaceSave(indexPlace);
  if (!p || !p->isHaveChest) {
    ShowLook(GOB_Empty.Get());
    isHaveChest_LAST = false;
    return;
  }
  int level = p->have_lvlChest;
  const ChestTable& row = dataChestMM->Get_ChestTable(level);
  switch (p->have_statusChest) {
    case StatusChest::closed:
      // The chest flies in only when animation is asked for, the place was empty at the last
      // update and there is an image to fly to. Otherwise the closed look appears at once.
      if (!isAnim || isHaveChest_LAST || imageChest.empty() || !imageChest[0].Get()) {
        ShowClosed(level);
      } else {
        std::shared_ptr<FlyScript> fly = uiFlyManager->CreateFly(TypeUIFly::Chest);
        Object* start = m_ChestMM->startFlyChest.Get();
        Vec3 from = start ? start->transform().Position() : Vec3{};
        Vec3 to = imageChest[0].Get()->object().transform().Position();
        fly->DoShowScale__pixel(from, 0.3f);
        fly->DoDelay(0.3f);
        fly->DoFly_pixel(1.0f, {to.x, to.y});
        // The chest may be destroyed during the flight, so the callback holds a handle and tests
        // it. The closed look waits for that callback, and until then the earlier look stays.
        Handle<M_Chest> self = this;
        fly->callback = [self, level] {
          if (M_Chest* c = self.Get()) c->ShowClosed(level);
        };
        fly->Play_andDestroy();
        if (IFlyElem* e = fly->Get_IFlyElem(); e && sprites) e->UpdateParam(sprites->Named(row.sprite), 0);
      }
      break;
    case StatusChest::processOpen:
      ShowLook(GOB_Time.Get());
      UpdateMainInfo(level);
      meta_ui::Write(Time_key, std::to_string(row.keyForOpen));
      RebuildWithParent(Time_key);
      break;
    case StatusChest::needOpen:
      ShowLook(GOB_needOpen.Get());
      if (Object* o = GOB_needOpen.Get()) {
        // The swing starts from the current rotation, so it is set to -5 degrees first; the tween
        // then goes to 5 and back, 0.7 s each way.
        o->transform().SetLocalRotation(Quat::Euler({0, 0, -5}));
        TweenerCore1 = tweens->RotateLocal(o->transform(), Vec3{0, 0, 5}, 0.7f)
                           .SetEase(Ease::InOutSine)
                           .SetLoops(-1, LoopType::Yoyo);
      }
      UpdateMainInfo(level);
      break;
    default: break;
  }
  // Remembers that the place is filled, so a later update of the same chest does not repeat the
  // flight.
  isHaveChest_LAST = true;
}

void M_Chest::Update() { Tick(); }

void M_Chest::Tick() {
  ChestPlaceSave* p = dataChestMM->Get_ChestPlaceSave(indexPlace);
  if (!p || !p->isHaveChest || p->have_statusChest != StatusChest::processOpen) return;
  timeNext -= time().deltaTime;
  if (timeNext > 0) return;
  // Adding 1 instead of resetting keeps the overshoot: -0.02 becomes 0.98, so refreshes stay about
  // a second apart. The countdown itself comes from the clock and does not drift with the frames.
  timeNext += 1;
  const ChestTable& row = dataChestMM->Get_ChestTable(p->have_lvlChest);
  int period = row.countMinutForOpen * 60;
  int elapsed = ElapsedSeconds(runtime().utcClock().NowTicks(), p->have_timeStartOpen);
  if (elapsed < 0) {
    // The clock was set back: the stored start stays, the countdown shows no more than the period.
    if (!warnedClockBack_)
      Log::Warning("chest place {}: the clock is {} s before the unlocking start; the countdown shows the period",
                   indexPlace, -elapsed);
    // The warning is logged once per object, not every second while the clock stays behind.
    warnedClockBack_ = true;
    elapsed = 0;
  }
  // A 30 minute chest has a period of 1800 s: at 1795 elapsed it shows "5s", at 1800 it becomes
  // ready.
  int remaining = period - elapsed;
  if (remaining <= 0) {
    // The new status is set before saving, and the test at the top then returns on later frames,
    // so this step is not repeated.
    p->Set_needOpen();
    SaveOrWarn([this] { dataChestMM->Save_ChestSave(false); });
    return;
  }
  meta_ui::Write(Time_time, CountdownText(remaining));
  RebuildWithParent(Time_time);
}

void M_Chest::ClickButton() {
  const ChestPlaceSave* p = dataChestMM->Get_ChestPlaceSave(indexPlace);
  if (!p || !p->isHaveChest) return;
  switch (p->have_statusChest) {
    case StatusChest::closed:
    case StatusChest::processOpen:
      windManager->OpenWind(TypeWind::Meta_Chest);
      // The window is given the place index, not the chest's level.
      windManager->UpdateParam(TypeWind::Meta_Chest, int32_t{indexPlace}, 0);
      break;
    case StatusChest::needOpen:
      m_ChestMM->OpenChest(indexPlace);
      break;
    default: break;
  }
}

}  // namespace zonehold
