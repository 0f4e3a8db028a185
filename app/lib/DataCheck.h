#pragma once
// The `--check-data` run: reads every editor data file, every table row by row, and runs the checks
// each layer registers: templates that tables and scenes name are registered, pool kinds a scene
// uses have a prototype in it, rows that other rows name exist, and numbers lie in their ranges.
// Once every scene is built, each key that no reader asked for, and each file none took anything
// of, is named as a warning.
#include <string>
#include <vector>

#include "engine/core/EditorData.h"

namespace engine {
class Runtime;
}

namespace zonehold {

/// Checks the editor data under the current root against `runtime`'s registered templates and
/// scenes (each scene is built once, unless `buildScenes` is false). Returns every problem found;
/// empty when all is well.
engine::DataReport CheckGameData(engine::Runtime& runtime, bool buildScenes = true);

}  // namespace zonehold
