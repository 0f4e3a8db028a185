#pragma once
// The boot scene (build index 0): the kept root, the boot step and a title over a plain backdrop.
#include "engine/core/Scene.h"

namespace zonehold {

inline constexpr const char* kBootSceneName = "Boot";

/// Fills `scene`; its editor data may give the title ("title").
void BuildBootScene(engine::Scene& scene);

}  // namespace zonehold
