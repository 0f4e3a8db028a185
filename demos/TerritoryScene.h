#pragma once
// Scene 102, a territory fixture: a small battle map with both bases, a few towers and beacons of
// each side whose zones meet, their outlines, a forest, and the battle camera over it. Until the
// battle scenes are assembled it is how the territory is looked at
// (--scene 102 --screenshot FILE --frames 10).
namespace engine {
class Scene;
}

namespace zonehold {

constexpr const char* kTerritorySceneName = "TerritoryFixture";

void BuildTerritoryScene(engine::Scene& scene);

}  // namespace zonehold
