/*
 * Fills the six win lines and chooses which of them appear. Process1 is a plain function and not a
 * coroutine: hiding, lookups and texts are done during the call itself, and the waiting is left to
 * the task it returns from RevealAll.
 */
#include "battle/hud/UI_WindWin2.h"

#include <string>

#include "battle/hud/UI_winRewardOne.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/render/RenderApi.h"
#include "engine/tasks/TaskManager.h"
#include "engine/ui/Graphic.h"

namespace zonehold {

void UI_WindWin2::Inject(engine::Container& container) {
  UI_WindResult::Inject(container);
  dataChestMM = &container.Resolve<DataChestMM>();
  sprites.Resolve(container);
}

engine::Task<> UI_WindWin2::Process1() {
  for (UI_winRewardOne* l : {winRewardOne_gem, winRewardOne_hamer, winRewardOne_key, winRewardOne_exes,
                             winRewardOne_cup, winRewardOne_chest})
    HideCont(l);
  const ArenaTable* row = Row();
  const ArenaSave* record = Record();
  if (row) {
    winRewardOne_gem->SetText(std::to_string(row->Win_Gem));
    winRewardOne_hamer->SetText(std::to_string(row->Win_Gem * ConfigMM::X_gemToHamer));
    winRewardOne_key->SetText(std::to_string(row->Win_Key));
    winRewardOne_cup->SetText(std::to_string(row->countCup_win));
  }
  // Experience depends on the record and not on the row, so with no row this line alone is
  // revealed, and with no record the other five are.
  if (record) winRewardOne_exes->SetText(std::to_string(record->isComplete ? kExperienceComplete : kExperience));
  bool chest = row != nullptr;
  if (chest) {
    if (sprites)
      winRewardOne_chest->myImage->SetSprite(sprites->Named(dataChestMM->Get_ChestTable(row->Win_lvlChest).sprite));
    bool free = dataChestMM->IS_haveEmptyPlace();
    if (engine::Object* note = winRewardOne_chest->myContText.Get()) note->SetActive(!free);
  }
  // The order here is the order of appearance: with row and record present, gems start at 0.3 s
  // and the chest, sixth, at 1.8 s.
  return RevealAll(Lines{{winRewardOne_gem, row != nullptr},
                      {winRewardOne_hamer, row != nullptr},
                      {winRewardOne_key, row != nullptr},
                      {winRewardOne_exes, record != nullptr},
                      {winRewardOne_cup, row != nullptr},
                      {winRewardOne_chest, chest}});
}

}  // namespace zonehold
