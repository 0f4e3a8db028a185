#pragma once
#include "engine/render/Mesh.h"
#include "kits/cutting/SplitMeshInfo.h"

namespace zonehold {

/// The mesh a collider of a cut piece receives.
class Fun_Collider {
 public:
  /// Clears the mesh and gives it only the info's positions and all its triangles as one sub-mesh.
  static void Creat_meshCollider_light(const SplitMeshInfo& info, engine::Mesh& mesh);
};

}  // namespace zonehold
