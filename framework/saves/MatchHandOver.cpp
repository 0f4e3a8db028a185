/*
 * Sets the values with isSave false and saves once at the end, so the file never holds a new arena
 * beside flags not yet cleared.
 */
#include "framework/saves/MatchHandOver.h"

#include "framework/saves/DataMain.h"
#include "framework/saves/SaveOrWarn.h"

namespace zonehold {

void WriteMatchHandOver(IDataMainManager& dataMain, int32_t numberArena) {
  using K = DataMainPeremen;
  dataMain.SetDataMain(K::GAME_numberArena, numberArena, false);
  for (K k : {K::GAME_isPlayStart, K::GAME_isPlayEnd, K::GAME_isHaveReward_win, K::GAME_isHaveReward_loss})
    dataMain.SetDataMain(k, false, false);
  SaveOrWarn(dataMain);
}

}  // namespace zonehold
