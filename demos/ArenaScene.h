#pragma once
// The arena fixture scene ("ArenaFixture", build index 101): the authored board with the arena
// services, started as the loading phase will start them, and a small army on each side. Until
// the match phases place the board on each map, it is how the board and its heroes are looked at
// (--scene 101 --screenshot FILE --frames 90).
namespace engine {
class Scene;
}

namespace zonehold {

constexpr const char* kArenaSceneName = "ArenaFixture";

void BuildArenaScene(engine::Scene& scene);

}  // namespace zonehold
