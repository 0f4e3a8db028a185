#pragma once
// The end of a match as one change of two stores: the main data (the hand-over flags that tell
// the menu the result, and the difficulty step with the level) and the arena store (the arena's
// win count). Their files cannot be written at once, so the end first notes every value it
// leaves, as it leaves them (under kMatchEndKey in the settings store, one atomic write-through),
// then saves both stores and drops the note. A start that finds the note (the game stopped
// between, or a save failed) gives each noted value again and saves both stores before the menu
// reads the flags: the next start settles exactly the result the match had, its steps applied
// once. Only a stop before the note is down leaves nothing of the end: the match then stands as
// it started, and the menu settles it as left (a loss).
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace zonehold {

class DataArenaMM;
class IDataMainManager;

/// The settings key under which an older build noted a match end whose saves had not all been
/// written.
inline constexpr const char* kMatchEndKey = "MATCH_end";

/// The match's end as one change of both stores (framework/saves/Journal.h): `end` leaves the
/// flags, the step and the arena's win count in memory, then both stores are saved. A save that
/// fails is told by the rule of a failing disk and the other is still made; the journal's entry
/// then stays for the next start. True when both were saved.
bool SaveMatchEnd(engine::SettingsStore& settings, IDataMainManager& main, DataArenaMM& arenas,
                  const std::function<void()>& end);

/// The note of an older build (kMatchEndKey):
/// at a start, with both stores loaded: gives the values of a match end whose note the settings
/// store still holds, saves both stores and drops the note; true when there was one. Logged. A
/// note that does not parse is dropped with a warning (false). A save error reaches the caller with
/// the note kept.
bool CompleteMatchEnd(engine::SettingsStore& settings, IDataMainManager& main, DataArenaMM& arenas);

}  // namespace zonehold
