#pragma once
// The match hand-over: what the menu, the boot step and a scripted start write to the main data
// store before a battle loads, so the menu can settle the match when it comes back.
#include <cstdint>

#include "framework/saves/IDataMainManager.h"

namespace zonehold {

/// Writes the arena the match is played for and clears the four match flags (started, ended, win
/// and loss reward), in that order, then saves. A failed save is a warning (SaveOrWarn): the
/// values stay set in the store and the match is played.
void WriteMatchHandOver(IDataMainManager& dataMain, int32_t numberArena);

}  // namespace zonehold
