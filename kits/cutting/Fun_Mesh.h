#pragma once
#include <string>

#include "engine/render/Mesh.h"
#include "kits/cutting/KordinataSplit.h"
#include "kits/cutting/SplitMeshInfo.h"

namespace zonehold {

/// Reading a mesh into a working copy, writing it back, and the steps that close, flatten or
/// stretch what a cut left. Steps that return bool do nothing and return false on an info whose
/// arrays do not fit together, or without the cut they work on.
class Fun_Mesh {
 public:
  /// Empty when the info's arrays fit together (UV per vertex, index and sub-mesh ranges, finite
  /// positions), else what is wrong.
  static std::string Problem(const SplitMeshInfo& info);

  /// A working copy of the mesh: positions, triangles, UVs (a mesh without them reads (0, 0) for
  /// each vertex) and sub-mesh ranges (one over every triangle for a mesh without descriptors).
  static SplitMeshInfo Write_SplitMeshInfo(const engine::Mesh& mesh);
  /// Replaces the mesh's contents with the info's, then recomputes normals and bounds.
  static void Creat_mesh(const SplitMeshInfo& info, engine::Mesh& mesh);

  /// Closes the latest cut with a fan around the centre of its outline, as a new last sub-mesh. A cut
  /// that crossed nothing still adds that sub-mesh, empty, so sub-meshes keep matching materials.
  static bool Fill_hole(SplitMeshInfo& info, KordinataSplit kordinataSplit);
  /// Puts every vertex the latest cut made on the plane `axis` = `valueSplit`.
  static bool Crush_hole(SplitMeshInfo& info, KordinataSplit kordinataSplit, float valueSplit);
  /// Moves the triangles that replaced the latest cut's crossing triangles into a new last
  /// sub-mesh, on copies of their vertices with flat UVs across the band.
  static bool CreatNewSub_from_CrushHole(SplitMeshInfo& info, KordinataSplit kordinataSplit);
  /// Multiplies one coordinate of every vertex.
  static void IncreaseCoordinate(SplitMeshInfo& info, KordinataSplit kordinataSplit, float multiplication);
};

}  // namespace zonehold
