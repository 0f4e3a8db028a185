#pragma once
// The geometry of breaking: which vertices of a mesh lie in a box, and the mesh of one piece made
// from a mesh and a set of its vertices. Every position is in the mesh's own space.
//
// A piece keeps every triangle that touches its vertex set; the corners of those triangles that lie
// outside the set are pulled part of the way toward a corner inside it, so a piece reaches only part
// of the way into its neighbours. A piece may get an inner shell (a reversed copy of its surface, in
// place or inset, with side walls along the cut), may be re-centred, and carries six extreme points
// for its convex collider.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "framework/util/Rand.h"
#include "kits/breaking/ParamMeshBreakOb.h"
#include "kits/breaking/Razrezaem.h"
#include "kits/breaking/TypeBackWall.h"
#include "kits/breaking/VerticesOldNew.h"

namespace zonehold {

class BreakMeshBuilder {
 public:
  /// Numbers, in index order, every vertex whose three coordinates lie in [OtDoMin, OtDoMax] (both
  /// ends included: a vertex on a face shared by two boxes belongs to both).
  static VerticesOldNew Get_VerticesOldNew(const std::vector<engine::Vec3>& verticesOld, engine::Vec3 OtDoMin,
                                           engine::Vec3 OtDoMax);
  /// The same, also appending every selected old index to `buf_ListAllVerticesOld`.
  static VerticesOldNew Get_VerticesOldNew(const std::vector<engine::Vec3>& verticesOld, engine::Vec3 OtDoMin,
                                           engine::Vec3 OtDoMax, std::vector<int>& buf_ListAllVerticesOld);

  /// Empty when CreatMesh can work on these, else why not: a mesh whose arrays do not fit together,
  /// one without triangles, a map entry outside the mesh's vertices, a wall width that is no number.
  static std::string Problem(const engine::Mesh& oldMesh, const VerticesOldNew& map, float widthWall);

  /// The piece made of `map`'s vertices (the map gets the outside corners added after them). Nothing
  /// (and the map unchanged) when Problem() names a fault. `rand` draws the cut fractions of
  /// random_3_7, one per moved corner in the order the corners were paired.
  static std::optional<ParamMeshBreakOb> CreatMesh(const engine::Mesh& oldMesh, VerticesOldNew& map,
                                                   Razrezaem razrezaem, TypeBackWall typeBackWall,
                                                   bool isChangeCenter, float widthWall, const Rand& rand);

  /// Replaces `mesh`'s contents with the piece (positions, triangles, sub-meshes, UVs), then
  /// recomputes normals and bounds.
  static void WriteMesh(const ParamMeshBreakOb& piece, engine::Mesh& mesh);
};

}  // namespace zonehold
