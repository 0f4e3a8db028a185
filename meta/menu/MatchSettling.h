#pragma once
// A match's settling as one change of its stores: the main data (payments, statistics, league and
// the match hand-over flags), the arena records, the chest places, the league's board and the
// cards' records (the points of a chest the settling opens).
//
// The settling pays step by step while the menu shows it, each step saving its own store, so a
// stop between two steps would keep some of them. Before the first payment the settling therefore
// notes the five stores as they stand (under kMatchSettlingKey in the settings store, one atomic
// write-through) and drops the note once its last step is saved. A start that finds the note puts
// the stores back as noted and saves them: the match is unsettled again, and that start settles it
// whole. So after a stop at any point the next start shows the match either settled once, wholly,
// or unsettled and then paid whole.
//
// The settling's random draws (the completion chest's rewards, the board of a league a win rises
// into) are kept in the note as they are drawn (meta/hub/SettlingDraws.h). A put-back keeps them,
// with the main data's values as it put them back, in place of the note; the settling done again
// from those values takes them instead of drawing anew, so it gives what the first attempt showed.
//
// A chest opened inside the settling (an arena's completion chest) writes its own note as well
// (ChestOpening.h), marked as lying within this one: the settling's note wins. A start that finds
// both drops the chest's and puts back every store this one noted, the cards included.
#include <nlohmann/json.hpp>

#include "meta/hub/IMatchResult.h"

namespace engine {
class SettingsStore;
}

namespace zonehold {

class CardSaver;
class DataArenaMM;
class DataChestMM;
class DataLigaMM;
class IDataMainManager;

/// The stores a settling changes.
struct SettlingStores {
  engine::SettingsStore& settings;
  IDataMainManager& main;
  DataArenaMM& arenas;
  DataChestMM& chests;
  DataLigaMM& league;
  CardSaver& cards;
};

/// The five stores as they stand, written as the settling's note; the note is returned too, so
/// that a settling whose save fails can put the stores back at once.
nlohmann::json NoteSettling(const SettlingStores& s);
/// The settling's last step is saved: the note goes.
void SettlingSaved(const SettlingStores& s);
/// Puts the stores back as `note` holds them (in memory), saves them and drops the note (keeping
/// only its draws, see above), and the note of a chest opening inside the settling with it. A save
/// error reaches the caller with the note kept, so the next start tries again. (A note of an older
/// build without the cards leaves them as they are.)
void UndoSettling(const SettlingStores& s, const nlohmann::json& note);
/// The board of the league `lvlLiga` that a win rises into, drawn and kept with the note, or the
/// one this settling drew before it was put back; then saved (a failed save throws SaveError).
void SettleLeagueBoard(const SettlingStores& s, int lvlLiga);
/// At a menu start, with the stores loaded and before the flags are read: completes a match end
/// whose note the settings store still holds (MatchEndNote.h), then undoes a settling whose note
/// it still holds; true when there was either (the flags changed). Logged. A note that does not
/// parse is dropped with a warning. A save error reaches the caller, the notes kept.
bool UndoInterruptedSettling(const SettlingStores& s);

}  // namespace zonehold
