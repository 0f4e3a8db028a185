#pragma once
// Wires the game into a runtime: data folder, seed, scenes, templates and data checks.
#include "app/lib/CommandLine.h"
#include "engine/core/Runtime.h"

namespace zonehold {

/// Registers every scene and template of the game with `runtime`.
void RegisterGame(engine::Runtime& runtime);

class EngineHost;

/// Starts a match run (`options.player` set) on `host`: the game registered, the match starter's
/// scene loaded with the player kind bound; the frames are the caller's.
void StartMatchRun(EngineHost& host, const Options& options);

/// Registers the game on `host` and loads `scene` as a plain `--scene N` run does; false (said why
/// on stderr) when there is no such scene. A battle scene (2 to 8) is handed over first as the
/// match starter hands a match over (without loading it through the starter).
bool StartScene(EngineHost& host, int scene);

/// Runs the game as the options say; returns the process exit code.
int RunGame(const Options& options, const std::string& executablePath);

}  // namespace zonehold
