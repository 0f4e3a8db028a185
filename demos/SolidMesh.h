#pragma once
// A named object at `at` drawing `mesh` in one colour: the plain shapes the demo scenes are built of.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace zonehold {

engine::MeshRenderer& AddSolidMesh(engine::Scene& scene, const char* name, engine::Mesh mesh, engine::Color color,
                                   engine::Vec3 at, int order = 0);

}  // namespace zonehold
