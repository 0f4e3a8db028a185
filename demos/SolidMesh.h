#pragma once
// A named object at `at` drawing `mesh` in one colour: the plain shapes the demo scenes are built of.
// Under a `parent` it stands at `at` from it, and goes when the parent goes.
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
class Object;
}

namespace zonehold {

engine::MeshRenderer& AddSolidMesh(engine::Scene& scene, const char* name, engine::Mesh mesh, engine::Color color,
                                   engine::Vec3 at, int order = 0, engine::Object* parent = nullptr);

}  // namespace zonehold
