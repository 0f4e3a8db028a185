/*
 * Makes one object with a renderer of its own, so that a scene gets a coloured shape in one call
 * and can adjust the returned renderer.
 */
#include "demos/SolidMesh.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace zonehold {

using namespace engine;

MeshRenderer& AddSolidMesh(Scene& scene, const char* name, Mesh mesh, Color color, Vec3 at, int order, Object* parent) {
  Object& o = scene.CreateObject(name, parent);
  o.transform().SetLocalPosition(at);
  auto& r = o.AddComponent<MeshRenderer>();
  r.SetMesh(std::move(mesh));
  r.material().color = color;
  r.orderInLayer = order;
  return r;
}

}  // namespace zonehold
