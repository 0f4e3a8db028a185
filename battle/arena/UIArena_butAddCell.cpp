/*
 * Sells one more arena cell: Refresh decides whether the button looks usable, and Press repeats
 * those tests before it takes both payments and opens the cell.
 */
#include "battle/arena/UIArena_butAddCell.h"

#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/StoreArenaMM.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

namespace {
constexpr DataMainPeremen kWood = DataMainPeremen::countGameRes_Wood_float;
constexpr DataMainPeremen kStone = DataMainPeremen::countGameRes_Stone_float;
}  // namespace

bool UIArena_butAddCell::Shows(DataMainPeremen key) const { return key == kWood || key == kStone; }

bool UIArena_butAddCell::Refresh() {
  float price = arenaCellMM->Get_PriceAddCell(true);
  float wood = Stock(kWood), stone = Stock(kStone);
  // The price comes from arenaCellMM rather than from a constant of the shop, so its text is
  // rewritten at each refresh.
  Paint(txt_priceWood, price, wood, true);
  Paint(txt_priceStone, price, stone, true);
  return wood >= price && stone >= price && arenaCellMM->IS_OpenRandCell(true);
}

void UIArena_butAddCell::Press() {
  // Refresh does not look at this flag, so even a bright button does nothing while the shop is
  // closed.
  if (!storeArenaMM->IS_WORK_SERVICE) return;
  if (!arenaCellMM->IS_OpenRandCell(true)) return;
  float price = arenaCellMM->Get_PriceAddCell(true);
  // Both stocks are compared before either is charged, so a lack of stone costs no wood.
  if (Stock(kWood) < price || Stock(kStone) < price) return;
  dataMainManager->MinusDataMain(kWood, BoxedValue(price), false);
  dataMainManager->MinusDataMain(kStone, BoxedValue(price), false);
  arenaCellMM->OpenRandCell(true);
}

}  // namespace zonehold
