/*
 * Offers an epic hero: the button is lit when food, silk and a free cell are all there, and a
 * press hands the purchase to ArenaHeroMM.
 */
#include "battle/arena/UIArena_butEpick.h"

#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/StoreArenaMM.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

bool UIArena_butEpick::Shows(DataMainPeremen key) const {
  return key == DataMainPeremen::countGameRes_Food_float || key == DataMainPeremen::countGameRes_Silk_float;
}

void UIArena_butEpick::WritePrices() {
  Paint(txt_priceFood, storeArenaMM->priceEpicHero_food, Stock(DataMainPeremen::countGameRes_Food_float), true);
}

bool UIArena_butEpick::Refresh() {
  float food = Stock(DataMainPeremen::countGameRes_Food_float), silk = Stock(DataMainPeremen::countGameRes_Silk_float);
  Paint(txt_priceFood, storeArenaMM->priceEpicHero_food, food, false);
  Paint(txt_priceSilk, storeArenaMM->priceEpicHero_silk, silk, false);
  // With prices of 10 and 20, food 10 and silk 19 give a white food label, a red silk label and a
  // dim button.
  return food >= storeArenaMM->priceEpicHero_food && silk >= storeArenaMM->priceEpicHero_silk &&
         arenaCellMM->IS_HaveFreeCell(true);
}

void UIArena_butEpick::Press() {
  arenaHeroMM->TryBuy_Epic(true);
}

}  // namespace zonehold
