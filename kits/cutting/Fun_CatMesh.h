#pragma once
#include "engine/core/Math.h"
#include "kits/cutting/KordinataSplit.h"
#include "kits/cutting/SplitMeshInfo.h"

namespace zonehold {

/// Cuts of a working mesh. Each returns false, leaving the info as it was, when the info's arrays do
/// not fit together (Fun_Mesh::Problem).
class Fun_CatMesh {
 public:
  /// Keeps the side of the plane `axis` = `valueSplit` where the coordinate is greater
  /// (`isRestRight`) or less; a vertex on the plane belongs to neither. Triangles crossing the plane
  /// are split at new vertices on it; what the cut crossed is left in the HOLE_ and SUB_ fields.
  static bool OneSide_newVertices(SplitMeshInfo& info, KordinataSplit kordinataSplit, float valueSplit,
                                  bool isRestRight);
  /// Keeps the vertices strictly inside the box and the triangles whose three corners stay; no
  /// triangle is split and no vertex added.
  static bool Diapozon_onlyOldVertices(SplitMeshInfo& info, engine::Vec3 OtDoMin, engine::Vec3 OtDoMax);
  /// Diapozon_onlyOldVertices with a vertical square column of half-width `valueSplit` around
  /// `pointCen`.
  static bool PointXZ_onlyOldVertices(SplitMeshInfo& info, engine::Vec3 pointCen, float valueSplit);
};

}  // namespace zonehold
