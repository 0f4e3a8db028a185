#pragma once
// The breaking and cutting demo ("Kits", build index 9): two walls and a block on a ground, broken
// into fragments that fall and rest on it, and a loaf cut in two and shaken (KitsDemo drives it). In
// a window N and M cut the loaf again.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace zonehold {

constexpr const char* kKitsSceneName = "Kits";

/// Registers the fragment and piece templates the scene uses.
void RegisterKitTemplates(engine::Runtime& runtime);
/// Fills `scene` with the demo.
void BuildKitsScene(engine::Scene& scene);

}  // namespace zonehold
