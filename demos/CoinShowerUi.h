#pragma once
// The coin shower's on-screen side that the kits' demo scenes share: a canvas with a coin counter in
// its top-left corner, the coin pool under it and the shower's manager.
#include <string>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace zonehold {

class WinCoinManager;

/// Registers the coin template `name` (a small gold square) unless the world has it.
void RegisterCoinTemplate(engine::Runtime& runtime, const std::string& name);
/// Builds the canvas, counter, pool of `coinTemplate` coins and the manager.
WinCoinManager& AddCoinShowerUi(engine::Scene& s, const std::string& coinTemplate);

}  // namespace zonehold
