/*
 * Handles the simple merge with its own price and the simple calls of ArenaHeroMM; WritePrices
 * sets the label's text, and Refresh only recolours it.
 */
#include "battle/arena/UIArena_butMergeS.h"

#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/StoreArenaMM.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

bool UIArena_butMergeS::Shows(DataMainPeremen key) const { return key == DataMainPeremen::countGameRes_Gold_float; }

void UIArena_butMergeS::WritePrices() {
  if (storeArenaMM) Paint(txt_priceGold, storeArenaMM->priceSimpleMerge_gold, Stock(DataMainPeremen::countGameRes_Gold_float), true);
}

bool UIArena_butMergeS::Refresh() {
  float gold = Stock(DataMainPeremen::countGameRes_Gold_float);
  Paint(txt_priceGold, storeArenaMM->priceSimpleMerge_gold, gold, false);
  // IS_SimpleMerge is asked only once the gold suffices: at a price of 10, 10 gold goes on to it
  // and 9 stops here.
  return gold >= storeArenaMM->priceSimpleMerge_gold && arenaHeroMM && arenaHeroMM->IS_SimpleMerge(true);
}

void UIArena_butMergeS::Press() {
  if (arenaHeroMM) arenaHeroMM->TryBuy_SimpleMerge(true);
}

}  // namespace zonehold
