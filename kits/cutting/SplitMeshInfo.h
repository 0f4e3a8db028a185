#pragma once
// A working copy of a mesh for the cutting steps (Fun_*): positions, one UV per position, the
// triangles of every sub-mesh one after another, and the sub-mesh ranges; plus what the latest cut
// left for the steps that close or flatten it.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "kits/cutting/CutEdges.h"

namespace zonehold {

class SplitMeshInfo {
 public:
  std::vector<engine::Vec3> vertices;
  std::vector<int> triangles;
  std::vector<engine::Vec2> uv;
  std::vector<engine::SubMeshDescriptor> subMesh;

  /// Crossed edge -> the vertex on the plane (later the cap's copy of it).
  std::optional<CutEdges> HOLE_dic_granOld_newN;
  /// Crossing triangles (old numbering), rotated so their one kept corner comes first.
  std::optional<std::vector<int>> HOLE_trianglesOld_1_0_0;
  /// Crossing triangles (old numbering), rotated so their two kept corners come first.
  std::optional<std::vector<int>> HOLE_trianglesOld_1_1_0;
  /// Per sub-mesh: its wholly kept triangles, in the new numbering.
  std::optional<std::vector<std::vector<int>>> SUB_trianglesNew;
  /// Per sub-mesh: the triangles that replace its crossing triangles, in the new numbering.
  std::optional<std::vector<std::vector<int>>> SUB_trianglesNew2;
};

}  // namespace zonehold
