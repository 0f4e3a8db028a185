#pragma once
// Scene 11: the hero kits at work. A hero runs on the joystick (the mouse in a window, a script
// headless) over sand that follows it; two launchers fire cubes at each other that merge, hop and
// knock down figures for coins; two run zones and a walk zone send passers-by, and a blast now and
// then throws them. Its tuning is editor data (data/kits/hero.json).
namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace zonehold {

constexpr const char* kHeroKitsSceneName = "HeroKits";

/// Registers the kits' templates (once per world) and the scene.
void RegisterHeroKitsScene(engine::Runtime& runtime);
void BuildHeroKitsScene(engine::Scene& scene);

}  // namespace zonehold
