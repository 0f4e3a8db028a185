/*
 * Offers a simple hero for food and passes a press on to ArenaHeroMM.
 */
#include "battle/arena/UIArena_butSimple.h"

#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/StoreArenaMM.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

bool UIArena_butSimple::Shows(DataMainPeremen key) const { return key == DataMainPeremen::countGameRes_Food_float; }

void UIArena_butSimple::WritePrices() {
  Paint(txt_priceFood, storeArenaMM->priceSimpleHero_food, Stock(DataMainPeremen::countGameRes_Food_float), true);
}

bool UIArena_butSimple::Refresh() {
  float food = Stock(DataMainPeremen::countGameRes_Food_float);
  Paint(txt_priceFood, storeArenaMM->priceSimpleHero_food, food, false);
  // The label follows the food alone, the flag also needs a free cell: food 10 at a price of 10
  // with no free cell gives a white label on a dim button.
  return food >= storeArenaMM->priceSimpleHero_food && arenaCellMM->IS_HaveFreeCell(true);
}

void UIArena_butSimple::Press() {
  arenaHeroMM->TryBuy_Simple(true);
}

}  // namespace zonehold
