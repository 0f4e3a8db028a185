/*
 * Draws one arena card and plays a match's outcome on it. Init binds the card to its arena and
 * must come before the other calls, since they use nomerArena and the cached isOpen and
 * isNeedOpen. ArenaWin and ArenaLoss change the cups, save them, and only then start the icon
 * flights and the slider, so a cancelled task cuts short the show but not the result. The flights
 * carry no amounts: their landings only release and refresh the counters.
 */
#include "meta/ladder/M_Arena.h"

#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/tasks/TaskManager.h"
#include "framework/feedback/VibroManager.h"
#include "framework/overlays/FlyScript.h"
#include "framework/overlays/IUIFlyManager.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/hub/IMatchResult.h"
#include "meta/hub/MetaUi.h"
#include "meta/ladder/M_ArenaMM.h"
#include "framework/core/TrackedRef.h"

namespace zonehold {

using namespace engine;
using meta_ui::Show;
using meta_ui::Write;

void M_Arena::Inject(Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  dataArenaMM = &c.Resolve<DataArenaMM>();
  dataChestMM = &c.Resolve<DataChestMM>();
  m_ArenaMM = &c.Resolve<M_ArenaMM>();
  m_ActMM = &c.Resolve<IMatchResult>();
  vibroManager = &c.Resolve<IVibroManager>();
  sprites.Resolve(c);
  uiFlyManager = &c.Resolve<IUIFlyManager>();
  tweens = &c.Resolve<TweenManager>();
}

std::string M_Arena::CupText(float cups, int max) {
  return std::to_string(static_cast<int>(std::nearbyint(cups))) + " / " + std::to_string(max);
}

namespace {

// One reward flight from the card to a counter; its landing releases the counters held by the
// match's settling and tells them `key` (the settling has paid and saved the reward already, so
// nothing is added and nothing saved).
void Fly(IUIFlyManager& flies, IDataMainManager& store, IMatchResult* act, TypeUIFly kind, int count,
         TypeUIFly_target target, DataMainPeremen key, Vec3 from) {
  std::shared_ptr<FlyScript> fly = flies.CreateFly(kind);
  fly->countFly = count;
  fly->DoShow__pixel({from.x, from.y});
  fly->DoFlyRandom(0.5f, 0.02f, 0.06f);
  fly->DoDelay(0.2f);
  fly->DoFlyTarget_pixel(0.5f, target);
  // The match result is held by a tracked reference because it may be gone when the icons land.
  // The store is captured by plain reference and must outlive the flight.
  fly->callback = [&store, act = TrackedRef<IMatchResult>(act), key] {
    // The counters are released before the store tells them the key, so they are no longer held
    // when the news comes.
    if (IMatchResult* a = act.Get()) a->ReleaseCounters();
    store.PlusDataMain(key, int32_t{0}, false);
  };
  fly->Play_andDestroy();
}

}  // namespace

// The counts are icons, not amounts, capped at 20 per flight: Win_Gem 3 sends 3 gems and 12
// hammers, Win_Gem 6 sends 6 gems and 20 hammers instead of 24.
void M_Arena::FlyWin(const ArenaTable& row) {
  Vec3 at = object().transform().Position();
  using T = TypeUIFly_target;
  Fly(*uiFlyManager, *dataMainManager, m_ActMM, TypeUIFly::gem, std::min(row.Win_Gem, 20), T::target_gem, DataMainPeremen::Meta_Gem, at);
  Fly(*uiFlyManager, *dataMainManager, m_ActMM, TypeUIFly::hamer, std::min(4 * row.Win_Gem, 20), T::target_hamer,
      DataMainPeremen::Meta_hamer, at);
  Fly(*uiFlyManager, *dataMainManager, m_ActMM, TypeUIFly::key, std::min(row.Win_Key, 20), T::target_key, DataMainPeremen::Meta_key, at);
}

void M_Arena::FlyLoss(const ArenaTable& row) {
  // A third of the win's keys, rounded up: 4 keys give 1.33 and so 2 icons. The division is done
  // in float because whole-number division would drop the fraction before ceil sees it.
  int keys = std::min(static_cast<int>(std::ceil(static_cast<float>(row.Win_Key) / 3.0f)), 20);
  Fly(*uiFlyManager, *dataMainManager, m_ActMM, TypeUIFly::key, keys, TypeUIFly_target::target_key, DataMainPeremen::Meta_key,
      object().transform().Position());
}

// Uses the same factors as the payment in ArenaWin, but capped: Win_Gem 3 pays 15 gems and 60
// hammers and flies 15 and 20 icons.
void M_Arena::FlyComplete(const ArenaTable& row) {
  Vec3 at = object().transform().Position();
  // Paid when completion was saved; the landings only tell the counters.
  Fly(*uiFlyManager, *dataMainManager, m_ActMM, TypeUIFly::gem, std::min(5 * row.Win_Gem, 20), TypeUIFly_target::target_gem,
      DataMainPeremen::Meta_Gem, at);
  Fly(*uiFlyManager, *dataMainManager, m_ActMM, TypeUIFly::hamer, std::min(20 * row.Win_Gem, 20), TypeUIFly_target::target_hamer,
      DataMainPeremen::Meta_hamer, at);
}

// Moves the slider to the share of cups reached and lets the label follow it. Without a slider the
// label gets the final text at once; a maximum of 0 gives a share of 0 rather than a division by
// zero.
void M_Arena::TweenCups(int countCurrentCup, int countCup_max) {
  Slider* slider = mySlider_cup.Get();
  float to = countCup_max > 0 ? static_cast<float>(countCurrentCup) / static_cast<float>(countCup_max) : 0;
  if (!slider) {
    Write(txt_Text_cup, CupText(static_cast<float>(countCurrentCup), countCup_max));
    return;
  }
  // Ends an earlier run first, so that two tweens do not pull the same slider.
  cupTween.Kill();
  // The lambdas hold a handle rather than the pointer, so a slider destroyed during the tween is
  // simply skipped.
  Handle<Slider> h = mySlider_cup;
  cupTween = tweens->To(
                       *slider, [h] { return h.Get() ? h.Get()->Value() : 0.0f; }, [h](float v) { if (Slider* s = h.Get()) s->SetValue(v); }, to, 1.0f)
                 .OnUpdate([label = txt_Text_cup, h, countCup_max] {
                   if (Slider* s = h.Get()) Write(label, CupText(s->Value() * static_cast<float>(countCup_max), countCup_max));
                 })
                 .OnComplete([label = txt_Text_cup, countCurrentCup, countCup_max] {
                   // Writes the count itself at the end, so the last text does not depend on
                   // rounding or on the slider's value: 23 cups of 20 read "23 / 20".
                   Write(label, CupText(static_cast<float>(countCurrentCup), countCup_max));
                 });
}

// The save is changed and written before the first wait. The flag and the cup count are copied
// out, so the steps after a wait do not read the save record again.
Task<> M_Arena::ArenaWin(CancellationToken ct) {
  const ArenaTable& row = dataArenaMM->Get_ArenaTable(nomerArena);
  ArenaSave* r = dataArenaMM->Get_ArenaSave(nomerArena);
  if (!r || !r->isOpen) co_return;
  // A complete arena keeps its cups and returns here, so the completion reward is not paid a
  // second time.
  if (r->isComplete) {
    FlyWin(row);
    co_await Delay(1, ct);
    co_return;
  }
  // The sum is not cut at the maximum: 18 cups plus 5 with a maximum of 20 are stored as 23 and
  // complete the arena.
  r->countCurrentCup += row.countCup_win;
  r->isComplete = r->countCurrentCup >= row.countCup_max;
  bool completed = r->isComplete;
  int cups = r->countCurrentCup;
  dataArenaMM->Save_ArenaSave();
  if (completed) {
    // The completion reward is paid with the completion, so a menu closed before the icons land keeps it.
    dataMainManager->PlusDataMain(DataMainPeremen::Meta_Gem, int32_t{5 * row.Win_Gem}, false);
    // The gems above pass false and the hammers pass true, so one save covers both.
    dataMainManager->PlusDataMain(DataMainPeremen::Meta_hamer, int32_t{20 * row.Win_Gem}, true);
  }
  FlyWin(row);
  TweenCups(cups, row.countCup_max);
  // As long as the slider's tween, so the cup view is swapped for the badge only after the bar has
  // arrived.
  co_await Delay(1, ct);
  if (!completed) co_return;
  Show(gobArenaCompleted, true);
  Show(gobViewCup, false);
  Show(gobPlusWin, false);
  Show(gobPlusLoss, false);
  co_await Delay(0.5, ct);
  FlyComplete(row);
  co_await Delay(1.5, ct);
}

Task<> M_Arena::ArenaLoss(CancellationToken ct, bool isLossAuto) {
  const ArenaTable& row = dataArenaMM->Get_ArenaTable(nomerArena);
  ArenaSave* r = dataArenaMM->Get_ArenaSave(nomerArena);
  if (!r || !r->isOpen) co_return;
  if (!r->isComplete) {
    // Clamped at 0: 2 cups less a loss of 3 leave 0, not -1.
    r->countCurrentCup = std::max(0, r->countCurrentCup - row.countCup_loss);
    int cups = r->countCurrentCup;
    dataArenaMM->Save_ArenaSave();
    if (!isLossAuto) FlyLoss(row);
    TweenCups(cups, row.countCup_max);
    co_await Delay(1, ct);
    co_return;
  }
  // Complete arena and no result: there are no cups to take and no flight to show, so nothing is
  // waited for.
  if (isLossAuto) co_return;
  FlyLoss(row);
  co_await Delay(1, ct);
}

std::string M_Arena::NeedCupText(int more) { return "Win " + std::to_string(more) + " more cups\nto unlock!"; }

// Can run again on the same card, as OpenArena does: the open and the locked branch set the same
// views, so nothing of the earlier state stays visible. An arena with no save record is drawn from
// a default ArenaSave.
void M_Arena::Init(int indexArena1, int needCupForOpen) {
  indexArena = indexArena1;
  nomerArena = indexArena1 + 1;
  const ArenaTable& row = dataArenaMM->Get_ArenaTable(nomerArena);
  ArenaSave* save = dataArenaMM->Get_ArenaSave(nomerArena);
  ArenaSave none;
  const ArenaSave& r = save ? *save : none;
  int c = dataMainManager->Get<int32_t>(DataMainPeremen::Meta_CupOnlyPlus);
  // With a need of 30, 30 cups leave 0 and the card can be opened, while 29 leave 1 and it cannot.
  // An open arena has no need to open.
  isNeedOpen = needCupForOpen - c <= 0 && !r.isOpen;
  isOpen = r.isOpen;
  Show(gobLock, !r.isOpen);
  if (r.isOpen) {
    Show(gobiconInfo, true);
    Show(gob_VictoryRewards, true);
    Show(gobNeedCup, false);
    Write(txt_VictoryRewards_gem, std::to_string(row.Win_Gem));
    if (Image* chest = txt_VictoryRewards_chest.Get(); chest && sprites)
      chest->SetSprite(sprites->Named(dataChestMM->Get_ChestTable(row.Win_lvlChest).sprite));
    bool complete = r.isComplete;
    Show(gobArenaCompleted, complete);
    Show(gobViewCup, !complete);
    Show(gobPlusWin, !complete);
    Show(gobPlusLoss, !complete);
    if (!complete) {
      // Appended rather than prefixed: g++ 12 warns falsely (-Wrestrict) on "+" + std::string.
      std::string plusWin = "+", minusLoss = "-";
      plusWin += std::to_string(row.countCup_win);
      minusLoss += std::to_string(row.countCup_loss);
      Write(textPlusWin, plusWin);
      Write(textPlusLoss, minusLoss);
      // Set directly, without a tween: this is the resting state, and only a match's outcome moves
      // the bar.
      if (Slider* s = mySlider_cup.Get())
        s->SetValue(row.countCup_max > 0 ? static_cast<float>(r.countCurrentCup) / static_cast<float>(row.countCup_max) : 0);
      Write(txt_Text_cup, std::to_string(r.countCurrentCup) + " / " + std::to_string(row.countCup_max));
    }
  } else {
    for (auto* h : {&gobViewCup, &gobArenaCompleted, &gobiconInfo, &gobPlusWin, &gobPlusLoss, &gob_VictoryRewards})
      Show(*h, false);
    Show(gobNeedCup, true);
    Write(textNeedCup, NeedCupText(needCupForOpen - c));
  }
  Write(textArena, "Arena " + std::to_string(nomerArena));
  if (Image* picture = imageMain.Get(); picture && sprites) picture->SetSprite(sprites->Named(row.sprite));
}

// Does nothing on an open card. On a locked one it reads the cups afresh, so the flag OpenArena
// relies on follows cups won since Init.
void M_Arena::Update_needCupForOpen(int needCupForOpen) {
  if (isOpen) return;
  ArenaSave* save = dataArenaMM->Get_ArenaSave(nomerArena);
  int c = dataMainManager->Get<int32_t>(DataMainPeremen::Meta_CupOnlyPlus);
  isNeedOpen = needCupForOpen - c <= 0 && !(save && save->isOpen);
  Write(textNeedCup, NeedCupText(needCupForOpen - c));
}

void M_Arena::OpenArena() {
  if (!isNeedOpen || isOpen) return;
  if (ArenaSave* save = dataArenaMM->Get_ArenaSave(nomerArena)) save->isOpen = true;
  // Saved before Init, which reads the open flag back from the save record and redraws the card
  // from it. The need of 0 passed there does not matter once the arena is open.
  dataArenaMM->Save_ArenaSave();
  Init(indexArena, 0);
  // Comes after Init, because the carousel reads the card's isOpen when it tells its listeners.
  m_ArenaMM->WasOpenArena_current();
  vibroManager->Vibro(HapticTypes::Success);
}

}  // namespace zonehold
