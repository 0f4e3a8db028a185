/*
 * Fills the three reward lines for a loss and hands them to RevealAll, each with a flag telling
 * whether its data was found. Keys and cups need the arena row, experience needs the save record,
 * so either part can appear without the other.
 */
#include "battle/hud/UI_WindLoss2.h"

#include <cmath>
#include <string>

#include "battle/hud/UI_winRewardOne.h"
#include "battle/records/DataArenaMM.h"
#include "engine/tasks/TaskManager.h"

namespace zonehold {

// A third of the win's keys, rounded up: 7 gives 3 and 1 still gives 1. Whole-number division
// would drop the remainder before ceil sees it.
int UI_WindLoss2::LossKeys(int winKey) { return static_cast<int>(std::ceil(static_cast<float>(winKey) / 3.0f)); }

engine::Task<> UI_WindLoss2::Process1() {
  for (UI_winRewardOne* l : {winRewardOne_exes, winRewardOne_key, winRewardOne_cup}) HideCont(l);
  const ArenaTable* row = Row();
  const ArenaSave* record = Record();
  if (row) {
    winRewardOne_key->SetText(std::to_string(LossKeys(row->Win_Key)));
    // Appended, not prefixed: g++ 12 warns falsely (-Wrestrict) on a literal + std::string here.
    std::string cups = std::to_string(row->countCup_loss);
    cups.insert(cups.begin(), '-');
    winRewardOne_cup->SetText(cups);
  }
  if (record) winRewardOne_exes->SetText(std::to_string(record->isComplete ? kExperienceComplete : kExperience));
  return RevealAll(Lines{{winRewardOne_exes, record != nullptr}, {winRewardOne_key, row != nullptr}, {winRewardOne_cup, row != nullptr}});
}

}  // namespace zonehold
