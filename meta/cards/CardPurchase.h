#pragma once
// A purchase of the Cards and Base tabs as one change of two stores: one card's record (a level,
// an add-on level, the attack unlocked) and the currency paid for it (gems or hammers, main data).
//
// The two files cannot be written at once, so the purchase first notes the record and the currency
// as they stand before and after it (under kCardPurchaseKey in the settings store, one atomic
// write-through), then saves the cards and the main data and drops the note. A start that finds
// the note completes the purchase: the record, and the currency, each still as it stood before
// take their value after, and both stores are saved. So after a stop at any point the next start
// shows the purchase granted and paid, or neither.
#include <cstdint>

#include "battle/records/CardSaver.h"
#include "framework/saves/DataMain.h"

namespace engine {
class SettingsStore;
}

namespace zonehold {

class IDataMainManager;

/// The settings key of a purchase whose saves had not all been written.
inline constexpr const char* kCardPurchaseKey = "CARD_purchase";

/// What one purchase changes.
struct CardPurchase {
  /// The card's record once bought (its kind names the record).
  CardSave after;
  /// The currency paid (an integer key) and how much.
  DataMainPeremen currency = DataMainPeremen::Meta_Gem;
  int32_t price = 0;
};

/// Applies `purchase` to the live stores and saves them as one change (see above). A save that
/// fails warns that progress will not be kept, as every save of the menu does, and the game plays
/// on with the purchase in memory; its note stays, so the next start completes it.
void CommitCardPurchase(const CardPurchase& purchase, engine::SettingsStore& settings, IDataMainManager& main,
                        CardSaver& cards);

/// At a menu start, with both stores loaded: completes a purchase whose note the settings store
/// still holds, saves the stores and drops the note; true when there was one. Logged. A note that
/// does not parse, or names a card without a record, is dropped with a warning. A save that fails
/// warns and keeps the note for the start after.
bool CompleteCardPurchase(engine::SettingsStore& settings, IDataMainManager& main, CardSaver& cards);

}  // namespace zonehold
