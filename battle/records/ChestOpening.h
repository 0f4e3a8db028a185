#pragma once
// A chest opening as one change of three stores: the keys paid and the gems and hammers won (main
// data), the card points won (card saver) and the emptied chest place (chest store).
//
// The three files cannot be written at once, so the opening first writes what it changes into the
// settings store (one atomic write-through, under kChestOpeningKey): every value before and after.
// Then it saves the three stores and removes the note. A start that finds the note (the game died
// between) completes it: each value still at its "before" takes its "after", and the stores are
// saved. So after a stop at any point the next start shows either the chest unopened with the keys
// kept, or everything paid and the place empty.
//
// An opening made inside a larger change that notes its stores whole (a match's settling opens an
// arena's completion chest) names that change's note: while that note stands, it is the one a
// start acts on, and the opening's own note is dropped unapplied.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/records/TypeCard.h"

namespace engine {
class SettingsStore;
}

namespace zonehold {

class CardSaver;
class DataChestMM;
class IDataMainManager;

/// The settings key of an opening whose saves had not all been written.
inline constexpr const char* kChestOpeningKey = "CHEST_opening";

/// What one chest opening changes.
struct ChestOpening {
  /// The place emptied; -1 for a chest that stood in no place (a reward window's chest).
  int indexPlace = -1;
  int32_t keys = 0;
  int32_t gems = 0;
  int32_t hammers = 0;
  /// Upgrade points per card.
  std::vector<std::pair<TypeCard, int32_t>> cardPoints;
};

/// Applies `opening` to the live stores and saves them as one change (see above). A save that
/// fails is told by the rule of a failing disk (SaveOrWarn: a warning once, never an error) and
/// the others are still made; the change stays applied in memory and its note kept, so the next
/// start completes it. `cards` and `chests` may be null when the scene has no such store.
void CommitChestOpening(const ChestOpening& opening, engine::SettingsStore& settings, IDataMainManager& main,
                        CardSaver* cards, DataChestMM* chests);

/// At start, with the three stores loaded: completes an opening whose note the settings store still
/// holds, saves the stores and removes the note; true when there was one. Logged. A note that does
/// not parse is dropped with a warning, and so is one whose enclosing change's note still stands
/// (that change puts the stores back; false). A failed save is told as by CommitChestOpening, the
/// note kept for the next start.
bool CompleteChestOpening(engine::SettingsStore& settings, IDataMainManager& main, CardSaver& cards,
                          DataChestMM& chests);

}  // namespace zonehold
