/*
 * Handles the epic merge with its own price and the epic calls of ArenaHeroMM; WritePrices sets
 * the label's text, and Refresh only recolours it.
 */
#include "battle/arena/UIArena_butMergeE.h"

#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/StoreArenaMM.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

bool UIArena_butMergeE::Shows(DataMainPeremen key) const { return key == DataMainPeremen::countGameRes_Gold_float; }

void UIArena_butMergeE::WritePrices() {
  if (storeArenaMM) Paint(txt_priceGold, storeArenaMM->priceEpicMerge_gold, Stock(DataMainPeremen::countGameRes_Gold_float), true);
}

bool UIArena_butMergeE::Refresh() {
  float gold = Stock(DataMainPeremen::countGameRes_Gold_float);
  Paint(txt_priceGold, storeArenaMM->priceEpicMerge_gold, gold, false);
  // IS_EpicMerge is asked only once the gold suffices: at a price of 20, 20 gold goes on to it and
  // 19 stops here.
  return gold >= storeArenaMM->priceEpicMerge_gold && arenaHeroMM && arenaHeroMM->IS_EpicMerge(true);
}

void UIArena_butMergeE::Press() {
  if (arenaHeroMM) arenaHeroMM->TryBuy_EpicMerge(true);
}

}  // namespace zonehold
