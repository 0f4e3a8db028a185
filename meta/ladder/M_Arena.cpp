#include "meta/ladder/M_Arena.h"

#include "battle/records/DataArenaMM.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "framework/feedback/VibroManager.h"
#include "framework/saves/IDataMainManager.h"
#include "meta/MetaUi.h"
#include "meta/ladder/M_ArenaMM.h"

namespace zonehold {

using namespace engine;
using meta_ui::Show;
using meta_ui::Write;

void M_Arena::Inject(Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  dataArenaMM = &c.Resolve<DataArenaMM>();
  m_ArenaMM = c.TryResolve<M_ArenaMM>();
  vibroManager = c.TryResolve<IVibroManager>();
  sprites = c.TryResolve<ISpriteService>();
}

std::string M_Arena::NeedCupText(int more) { return "Win " + std::to_string(more) + " more cups\nto unlock!"; }

void M_Arena::Init(int indexArena1, int needCupForOpen) {
  indexArena = indexArena1;
  nomerArena = indexArena1 + 1;
  const ArenaTable& row = dataArenaMM->Get_ArenaTable(nomerArena);
  ArenaSave* save = dataArenaMM->Get_ArenaSave(nomerArena);
  ArenaSave none;
  const ArenaSave& r = save ? *save : none;
  int c = dataMainManager->Get<int32_t>(DataMainPeremen::Meta_CupOnlyPlus);
  isNeedOpen = needCupForOpen - c <= 0 && !r.isOpen;
  isOpen = r.isOpen;
  Show(gobLock, !r.isOpen);
  if (r.isOpen) {
    Show(gobiconInfo, true);
    Show(gob_VictoryRewards, true);
    Show(gobNeedCup, false);
    Write(txt_VictoryRewards_gem, std::to_string(row.Win_Gem));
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
  dataArenaMM->Save_ArenaSave();
  Init(indexArena, 0);
  if (m_ArenaMM) m_ArenaMM->WasOpenArena_current();
  if (vibroManager) vibroManager->Vibro(HapticTypes::Success);
}

}  // namespace zonehold
