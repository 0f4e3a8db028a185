#pragma once
// Scene 10: the pooled kits at work. A launcher fires each kind of steered shot at a wall, a floor
// that takes shots back, enemies, a crate that is knocked away and a panel that arrows pass; texts
// rise over the hits, both effects play, straight shots fly, and a coin shower flies to a counter
// before a spend. Its tuning is editor data (data/kits/pooled.json).
namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace zonehold {

constexpr const char* kPooledKitsSceneName = "PooledKits";

/// Registers the kits' templates (once per world) and the scene.
void RegisterPooledKitsScene(engine::Runtime& runtime);
void BuildPooledKitsScene(engine::Scene& scene);

}  // namespace zonehold
