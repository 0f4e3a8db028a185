#pragma once
// A match's settling as one change of its stores: the main data (payments, statistics, league and
// the match hand-over flags), the arena records, the chest places, the league's board and the
// cards' records (the points of a chest the settling opens).
//
// The settling pays step by step while the menu shows it, each step saving its own store, so a
// stop between two steps would keep some of them. Before the first payment the settling therefore
// writes a journal entry of the five stores as they stand, under way (framework/saves/Journal.h),
// and drops it once its last step is saved. A start that finds the entry puts the stores back
// from it as each loads: the match is unsettled again, and that start settles it whole. So after
// a stop at any point the next start shows the match either settled once, wholly, or unsettled
// and then paid whole. A settling put back in play (a failed save, a fault) leaves its entry as a
// change like any other: what memory holds, written by the next saves, never past a later change.
//
// The settling's random draws (the completion chest's rewards, the board of a league a win rises
// into) are kept as they are drawn (meta/hub/SettlingDraws.h), with the main data's values the
// settling started from; the settling done again from those values takes them instead of drawing
// anew, so it gives what the first attempt showed.
//
// A chest opened inside the settling (an arena's completion chest) is part of it: the journal
// writes no entry of its own while the settling's is under way.
#include <string>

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

/// The settling begins: its journal entry (the five stores as they stand) and its draws' record
/// are written; returns the entry's key. With `playsOn` a save that fails while it runs is told
/// and goes no further (Journal::BeginSettling), so that it ends whole in memory.
std::string NoteSettling(const SettlingStores& s, bool playsOn = false);
/// The settling's last step is saved: its entry and its draws go. False, nothing dropped, when a
/// save failed while it was under way (a save that played on): the caller puts it back.
bool SettlingSaved(const SettlingStores& s, const std::string& key);
/// Puts the stores back in memory as the entry `key` holds them and saves them (the draws kept for
/// the settling done again, unless `keepDraws` is false); a failed save is told by the rule of a
/// failing disk and the entry stays for the next saves. True when all were saved.
bool UndoSettling(const SettlingStores& s, const std::string& key, bool keepDraws = true);
/// A settling that played on though a save failed is kept as memory holds it: its entry becomes a
/// change of the stores as they are now (the next saves or the next start complete it) and its
/// draws go. True when every store was saved.
bool KeepSettling(const SettlingStores& s, const std::string& key);
/// A settling that failed by a fault of the game, not of the disk: put back as UndoSettling does.
/// The first time its draws are kept, with the fault counted, and the match is settled again with
/// them; true when it had failed so before, from the same start: then its draws go, and the caller
/// gives the match up rather than try it again at every start.
bool UndoFaultedSettling(const SettlingStores& s, const std::string& key);
/// The settling's scene ends while it is under way: the main data, which outlives the scene, takes
/// back in memory what the entry holds; the stores of the next scene take their parts as they
/// load, and the next menu settles the match again (at the next start, or in this run).
void LeaveSettlingUnderWay(engine::SettingsStore& settings, IDataMainManager& main, const std::string& key);
/// The board of the league `lvlLiga` that a win rises into, drawn and kept with the note, or the
/// one this settling drew before it was put back; then saved (a failed save throws SaveError).
void SettleLeagueBoard(const SettlingStores& s, int lvlLiga);
/// At a menu start, with the stores loaded and before the flags are read: completes a match end
/// an older build noted (MatchEndNote.h), then undoes a settling an older build noted whole; true
/// when there was either (the flags changed). Logged. A note that does not parse is dropped with a
/// warning. A save error reaches the caller, the notes kept.
bool UndoInterruptedSettling(const SettlingStores& s);

}  // namespace zonehold
