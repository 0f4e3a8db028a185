// The layout and queries the sand and the sea share: a flat square of half-size `WIDTH_POl_SEA` as
// four strips around a patch of COUNT_WIDTH_WAVE² cells of SIZE_WAVE, with vertices shared by grid
// key (x and z truncated toward zero). Re-centring keeps the slots of the corners that stay and
// hands the freed ones, highest first, to the new corners, so the vertex count never changes after
// the first build.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
struct Mesh;
}

namespace zonehold {

class SurfaceGrid {
 public:
  /// `cellByCeil`: a query's cell runs from floor to ceil of the point (cells of 1), otherwise from
  /// the lower multiple of SIZE_WAVE to the next one.
  SurfaceGrid(float widthPolSea, int sizeWave, int countWidthWave, bool cellByCeil);

  /// Told of a corner that takes a slot: `patch` when it belongs to a patch cell, `reused` when it
  /// overwrote a freed slot of an earlier layout. It sets the slot's height.
  using NewCorner = std::function<void(int slot, bool patch, bool reused)>;

  /// The first layout, its centre (units of length) at (cx, cz).
  void Build(int64_t cx, int64_t cz, const NewCorner& corner);
  /// The layout around a new centre, reusing the slots.
  void Update(int64_t cx, int64_t cz, const NewCorner& corner);
  /// Writes the layout into `mesh` (positions, UV0, one sub-mesh) and recomputes its normals and bounds.
  void Upload(engine::Mesh& mesh) const;

  /// The height at (pos.x, pos.z) on the patch; 0 off it.
  engine::Vec3 PosWave(engine::Vec3 pos) const;
  /// The upward unit normal at (pos.x, pos.z); (0, 1, 0) off the patch or where it is undefined.
  engine::Vec3 Normal(engine::Vec3 pos) const;
  bool IsCenter(engine::Vec3 pos) const;
  /// The slot of grid key (x, z), or -1.
  int Find(int x, int z) const;
  /// A coordinate's grid key: truncated toward zero, saturated.
  static int Key(float v);

  const float WIDTH_POl_SEA;
  const int SIZE_WAVE;
  const int COUNT_WIDTH_WAVE;
  float endWave_x1 = 0, endWave_x2 = 0, endWave_z1 = 0, endWave_z2 = 0;
  std::vector<engine::Vec3> newVertices;
  std::vector<engine::Vec2> newUV;
  std::vector<std::pair<int, int>> posVertices;
  std::vector<int> newTriangles;
  std::vector<bool> isVerticesSAME;

 private:
  using Corner = std::function<int(float x, float z, bool patch)>;
  void Bounds(int64_t cx, int64_t cz);
  /// Walks the layout's rectangles in build order; `corner` gives each corner's slot.
  void Layout(int64_t cx, int64_t cz, bool addTriangles, const Corner& corner);
  bool Cell(engine::Vec3 pos, int& iA, int& iC, int& iT, bool& isB) const;
  bool cellByCeil_;
};

}  // namespace zonehold
