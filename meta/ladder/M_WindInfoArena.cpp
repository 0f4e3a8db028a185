/*
 * Fills the window from the carousel's current arena: its number picks the table row for the
 * rewards and the save record for the completion state. The battle button gets the same page
 * index, so both describe one arena. Texts are written before the sprite service is checked, so
 * they appear even when there are no pictures.
 */
#include "meta/ladder/M_WindInfoArena.h"

#include <string>

#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "meta/hub/MetaUi.h"
#include "meta/ladder/M_ArenaMM.h"
#include "meta/ladder/M_but_PVP.h"
#include "engine/render/RenderApi.h"

namespace zonehold {

using namespace engine;
using meta_ui::Show;
using meta_ui::Write;

void M_WindInfoArena::Inject(Container& c) {
  AbstractWind::Inject(c);
  m_AranaMM = &c.Resolve<M_ArenaMM>();
  dataArenaMM = &c.Resolve<DataArenaMM>();
  dataChestMM = &c.Resolve<DataChestMM>();
  sprites.Resolve(c);
}

void M_WindInfoArena::OnCreate() { m_but_PVP = object().FindInChildren<M_but_PVP>(true); }

// The carousel must already stand on a card: at the initial index -1, Get_MArenaCurent throws
// std::out_of_range.
void M_WindInfoArena::UpdateInfo() {
  int i = m_AranaMM->indexArenaCurent;
  if (m_but_PVP) m_but_PVP->UpdateButton(i);
  Write(txt_title, "Arena " + std::to_string(i + 1));
  Write(txt_title2, "Arena " + std::to_string(i + 1));
  for (auto* list : {&gobMaps, &gobInfos})
    for (auto& h : *list) Show(h, false);
  int n = m_AranaMM->Get_MArenaCurent().nomerArena;
  const ArenaTable& t = dataArenaMM->Get_ArenaTable(n);
  ArenaSave* r = dataArenaMM->Get_ArenaSave(n);
  // An arena without a save record counts as not complete, so its completion reward stays visible.
  bool complete = r && r->isComplete;
  Show(gobrewardArena, !complete);
  Show(gob_reward_Cup, !complete);
  Write(txt_reward_Gem, std::to_string(t.Win_Gem));
  // The other amounts derive from Win_Gem: a value of 5 shows 20 here, and 25 and 100 for
  // completing the arena.
  Write(txt_reward_Hamer, std::to_string(4 * t.Win_Gem));
  Write(txt_reward_Key, std::to_string(t.Win_Key));
  Write(txt_reward_Cup, std::to_string(t.countCup_win));
  Write(txt_reward_Experience, complete ? "10" : "20");
  Write(txt_rewardArena_Gem, std::to_string(5 * t.Win_Gem));
  Write(txt_rewardArena_Hamer, std::to_string(20 * t.Win_Gem));
  if (!sprites) return;
  auto picture = [this](const Handle<Image>& image, const std::string& name) {
    if (Image* i = image.Get()) i->SetSprite(sprites->Named(name));
  };
  picture(img_reward_chest, dataChestMM->Get_ChestTable(t.Win_lvlChest).sprite);
  picture(img_rewardArena_chest, dataChestMM->Get_ChestTable(t.Win_lvlChest + 1).sprite);
  picture(imageMain, t.sprite);
}

}  // namespace zonehold
