#pragma once
// Stand-ins for the battle maps (scenes 2 to 8) while the match scenes are not registered: each
// shows which map was loaded and a button ("Canvas/Back") that goes back to the menu.
#include "engine/core/Runtime.h"

namespace zonehold {

/// Registers a stand-in for every map index from 2 to 8 that has no scene yet.
void RegisterMapPlaceholders(engine::Runtime& runtime);

}  // namespace zonehold
