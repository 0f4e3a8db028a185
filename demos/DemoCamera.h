#pragma once
// The camera a demo scene shows its subject through.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace zonehold {

/// The scene's main camera at `at`, turned by `rotation`. On a phone taller than the screens'
/// reference it keeps the reference's width (as the battle's view does), so what the demo sets out
/// across the view stays whole, and more shows above and below.
engine::Camera& AddDemoCamera(engine::Scene& scene, engine::Vec3 at, engine::Quat rotation, engine::Camera::Projection projection);

}  // namespace zonehold
