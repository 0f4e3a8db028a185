#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace zonehold {

/// The mesh of one piece of a broken object, in the object's mesh space, as the builder makes it.
struct ParamMeshBreakOb {
  std::vector<engine::Vec3> newVertices;
  /// Three indices per triangle, every sub-mesh's one after another in sub-mesh order.
  std::vector<int> newTriangles;
  /// One per sub-mesh of the source mesh, in order.
  std::vector<engine::SubMeshDescriptor> newSubMesh;
  /// The piece's extreme points: minimum x, y, z, then maximum x, y, z.
  std::array<engine::Vec3, 6> verticesForCol{};
  /// What was subtracted from every position to centre the piece (zero when not centred).
  engine::Vec3 offsetCenter{};
  /// One texture coordinate per entry of newVertices.
  std::vector<engine::Vec2> newUV1;
};

}  // namespace zonehold
