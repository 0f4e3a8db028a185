/*
 * Copies only positions and triangle indices into a mesh meant for collision.
 */
#include "kits/cutting/Fun_Collider.h"

namespace zonehold {

void Fun_Collider::Creat_meshCollider_light(const SplitMeshInfo& info, engine::Mesh& mesh) {
  mesh.Clear();
  mesh.SetVertices(info.vertices);
  mesh.SetTriangles(info.triangles);
}

}  // namespace zonehold
