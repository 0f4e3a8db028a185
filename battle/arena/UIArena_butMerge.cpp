/*
 * Serves both kinds of merge from one flag, epic_, which picks the price, the merge test and the
 * purchase call.
 */
#include "battle/arena/UIArena_butMerge.h"

#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/StoreArenaMM.h"

namespace zonehold {

float UIArena_butMerge::Price() const {
  return epic_ ? storeArenaMM->priceEpicMerge_gold : storeArenaMM->priceSimpleMerge_gold;
}

void UIArena_butMerge::WritePrices() {
  Paint(txt_priceGold, Price(), Stock(DataMainPeremen::countGameRes_Gold_float), true);
}

bool UIArena_butMerge::Refresh() {
  float gold = Stock(DataMainPeremen::countGameRes_Gold_float);
  Paint(txt_priceGold, Price(), gold, false);
  // Gold is tested first, so a short stock skips the merge test: 9 gold against the simple price
  // of 10 dims the button.
  return gold >= Price() && (epic_ ? arenaHeroMM->IS_EpicMerge(true) : arenaHeroMM->IS_SimpleMerge(true));
}

void UIArena_butMerge::Press() {
  if (epic_) arenaHeroMM->TryBuy_EpicMerge(true);
  else arenaHeroMM->TryBuy_SimpleMerge(true);
}

}  // namespace zonehold
