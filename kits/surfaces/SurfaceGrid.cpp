/*
 * Lays out a flat square with a finer patch in it, and answers height and normal queries on that
 * patch. One slot number indexes newVertices, newUV, posVertices and isVerticesSAME alike, and
 * newTriangles holds slot numbers. Build must come first, as it fills these lists; Update then
 * moves the patch by overwriting slots, and Upload copies the result to a mesh. Queries find a
 * cell's corners by grid key and read their current heights.
 */
#include "kits/surfaces/SurfaceGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace zonehold {

using engine::Vec2;
using engine::Vec3;

SurfaceGrid::SurfaceGrid(float widthPolSea, int sizeWave, int countWidthWave, bool cellByCeil)
    : WIDTH_POl_SEA(widthPolSea), SIZE_WAVE(sizeWave), COUNT_WIDTH_WAVE(countWidthWave), cellByCeil_(cellByCeil) {}

int SurfaceGrid::Key(float v) {
  // Only NaN differs from itself; it gets key 0, as it has no integer value to convert to.
  if (!(v == v)) return 0;
  double t = std::trunc(static_cast<double>(v));
  // Clamped while still a double, because converting an out-of-range value to int is undefined.
  // Truncation sends 2.9 to 2, and both -0.5 and 0.5 to 0.
  t = std::clamp(t, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
  return static_cast<int>(t);
}

int SurfaceGrid::Find(int x, int z) const {
  for (size_t i = 0; i < posVertices.size(); ++i)
    if (posVertices[i].first == x && posVertices[i].second == z) return static_cast<int>(i);
  return -1;
}

void SurfaceGrid::Bounds(int64_t cx, int64_t cz) {
  // Half the patch's width: 20 * 10 / 2 = 100 for the sand, so a patch at the origin runs from
  // -100 to 100. The 64-bit product keeps large settings from overflowing.
  int64_t h = int64_t(SIZE_WAVE) * COUNT_WIDTH_WAVE / 2;
  endWave_x1 = float(cx - h);
  endWave_x2 = float(cx + h);
  endWave_z1 = float(cz - h);
  endWave_z2 = float(cz + h);
}

void SurfaceGrid::Layout(int64_t cx, int64_t cz, bool addTriangles, const Corner& corner) {
  const float a = WIDTH_POl_SEA;
  auto rect = [&](float x1, float z1, float x2, float z2, bool patch) {
    // All four corners are asked for before any test, because the callback may take or mark a slot
    // even when no triangles are wanted.
    int c = corner(x1, z1, patch);
    int d = corner(x1, z2, patch);
    int e = corner(x2, z2, patch);
    int f = corner(x2, z1, patch);
    if (!addTriangles || c < 0 || d < 0 || e < 0 || f < 0) return;
    // Both triangles share the diagonal from c (low x, low z) to e (high x, high z). Cell splits
    // on the same diagonal, so the two must change together. This winding makes the normals point
    // up.
    newTriangles.insert(newTriangles.end(), {c, d, e, c, e, f});
  };
  // The strips come before the cells, so in a build the patch's four outermost corners take their
  // slots with patch false, and the cells then find them already there.
  rect(-a, -a, a, endWave_z1, false);
  rect(-a, endWave_z1, endWave_x1, endWave_z2, false);
  rect(endWave_x2, endWave_z1, a, endWave_z2, false);
  rect(-a, endWave_z2, a, a, false);
  // Cells counted in whole steps, so that a far centre cannot stall the walk on float spacing.
  int64_t h = int64_t(SIZE_WAVE) * COUNT_WIDTH_WAVE / 2;
  for (int i = 0; i < COUNT_WIDTH_WAVE; ++i) {
    float x = float(cx - h + int64_t(SIZE_WAVE) * i);
    for (int j = 0; j < COUNT_WIDTH_WAVE; ++j) {
      float z = float(cz - h + int64_t(SIZE_WAVE) * j);
      rect(x, z, x + float(SIZE_WAVE), z + float(SIZE_WAVE), true);
    }
  }
}

void SurfaceGrid::Build(int64_t cx, int64_t cz, const NewCorner& onCorner) {
  newVertices.clear();
  newUV.clear();
  posVertices.clear();
  newTriangles.clear();
  Bounds(cx, cz);
  // Shared corners are stored once: for the sand at the origin, 11 * 11 patch points and 8 on the
  // square's edge make 129 slots.
  Layout(cx, cz, true, [&](float x, float z, bool patch) {
    int kx = Key(x), kz = Key(z);
    int slot = Find(kx, kz);
    if (slot >= 0) return slot;
    slot = static_cast<int>(newVertices.size());
    newVertices.push_back({x, 0, z});
    newUV.push_back({x / WIDTH_POl_SEA, z / WIDTH_POl_SEA});
    posVertices.emplace_back(kx, kz);
    // Called after the lists have grown, since the callback may write the height of this very
    // slot.
    onCorner(slot, patch, false);
    return slot;
  });
  isVerticesSAME.assign(newVertices.size(), false);
}

void SurfaceGrid::Update(int64_t cx, int64_t cz, const NewCorner& onCorner) {
  std::fill(isVerticesSAME.begin(), isVerticesSAME.end(), false);
  Bounds(cx, cz);
  // This first pass only marks the slots whose corners stay. Without it, the second pass could
  // give away a slot that a later rectangle still needs.
  Layout(cx, cz, false, [&](float x, float z, bool) {
    int slot = Find(Key(x), Key(z));
    if (slot >= 0) isVerticesSAME[size_t(slot)] = true;
    return slot;
  });
  newTriangles.clear();
  bool full = false;
  Layout(cx, cz, true, [&](float x, float z, bool patch) {
    int kx = Key(x), kz = Key(z);
    int slot = Find(kx, kz);
    if (slot >= 0) return slot;
    // Takes the highest unmarked slot. When the sand's patch moves from x = 0 to 20, the 11 points
    // at x = -100 free their slots for the 11 at x = 120.
    for (slot = static_cast<int>(isVerticesSAME.size()) - 1; slot >= 0 && isVerticesSAME[size_t(slot)]; --slot) {
    }
    if (slot < 0) {  // cannot happen after a first build at the origin; never grow the lists
      if (!full) engine::Log::Error("surface: no free vertex slot for a new corner; the cell is left out");
      full = true;
      return -1;
    }
    isVerticesSAME[size_t(slot)] = true;
    newVertices[size_t(slot)] = {x, 0, z};
    // The new key lets the next rectangle that shares this corner find the slot instead of taking
    // another.
    posVertices[size_t(slot)] = {kx, kz};
    newUV[size_t(slot)] = {x / WIDTH_POl_SEA, z / WIDTH_POl_SEA};
    onCorner(slot, patch, true);
    return slot;
  });
}

void SurfaceGrid::Upload(engine::Mesh& mesh) const {
  mesh.Clear();
  mesh.SetVertices(newVertices);
  mesh.SetUVs(newUV);
  mesh.SetTriangles(newTriangles);
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  mesh.Optimize();
}

bool SurfaceGrid::IsCenter(Vec3 pos) const {
  // The comparisons are strict, so a point on the patch's border counts as outside; so does one
  // with a NaN in x or z.
  return endWave_x1 < pos.x && pos.x < endWave_x2 && endWave_z1 < pos.z && pos.z < endWave_z2;
}

bool SurfaceGrid::Cell(Vec3 pos, int& iA, int& iC, int& iT, bool& isB) const {
  if (!IsCenter(pos)) return false;
  float ax, az, cxx, czz;
  if (cellByCeil_) {
    // For (2.3, 4.6) the cell runs from 2 to 3 in x and from 4 to 5 in z.
    ax = std::floor(pos.x);
    az = std::floor(pos.z);
    cxx = std::ceil(pos.x);
    czz = std::ceil(pos.z);
  } else {
    float s = float(SIZE_WAVE);
    // Rounding down, not toward zero, keeps negative points in their own cell: with steps of 20,
    // -5 falls in -20 to 0.
    ax = std::floor(pos.x / s) * s;
    az = std::floor(pos.z / s) * s;
    cxx = ax + s;
    czz = az + s;
  }
  iA = Find(Key(ax), Key(az));
  if (iA < 0) return false;
  // Picks the triangle by which off-diagonal corner is nearer, adding the x and z distances. In a
  // unit cell at (2, 4), the point (2.3, 4.6) is 0.7 from (2, 5) and 1.3 from (3, 4), so isB is
  // true and T is (2, 5).
  isB = std::fabs(pos.x - ax) + std::fabs(pos.z - czz) < std::fabs(pos.x - cxx) + std::fabs(pos.z - az);
  iC = Find(Key(cxx), Key(czz));
  iT = isB ? Find(Key(ax), Key(czz)) : Find(Key(cxx), Key(az));
  return iC >= 0 && iT >= 0;
}

namespace {
float DistXZ(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// The distance in the x-z plane from `p` to the nearest point of segment a-b.
float DistToSegmentXZ(Vec3 p, Vec3 a, Vec3 b) {
  Vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
  float len2 = ab.x * ab.x + ab.y * ab.y;
  // A segment of almost no length is treated as a point, which avoids dividing by a len2 near
  // zero.
  if (std::sqrt(len2) < 0.00001f) return std::hypot(ap.x, ap.y);
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f);
  return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t);
}
}  // namespace

// Blends by distance in two steps: first along the diagonal A-C, then from there toward the third
// corner T. With heights A = 0, C = 1 and T = 3, the middle of the diagonal gives 0.5, and a point
// at T gives 3.
Vec3 SurfaceGrid::PosWave(Vec3 pos) const {
  int iA, iC, iT;
  bool isB;
  if (!Cell(pos, iA, iC, iT, isB)) return {pos.x, 0, pos.z};
  Vec3 A = newVertices[size_t(iA)], C = newVertices[size_t(iC)], T = newVertices[size_t(iT)];
  float dA = DistXZ(pos, A), dC = DistXZ(pos, C), dT = DistXZ(pos, T);
  // A point on a vertex of a collapsed cell (whole x and z on the sea) takes that vertex's height.
  if (dA + dC <= 0) return {pos.x, A.y, pos.z};
  float hd = A.y + (C.y - A.y) * std::min(dA / (dA + dC), 1.0f);
  float w = DistToSegmentXZ(pos, A, C);
  // On the diagonal w is 0 and the height is hd; the test avoids dividing zero by zero.
  float height = w + dT > 0 ? hd + (T.y - hd) * std::min(w / (w + dT), 1.0f) : hd;
  return {pos.x, height, pos.z};
}

Vec3 SurfaceGrid::Normal(Vec3 pos) const {
  int iA, iC, iT;
  bool isB;
  if (!Cell(pos, iA, iC, iT, isB)) return {0, 1, 0};
  Vec3 A = newVertices[size_t(iA)], C = newVertices[size_t(iC)], T = newVertices[size_t(iT)];
  // T lies on opposite sides of A-C in the two cases, so the operands swap to keep the normal
  // pointing up.
  Vec3 n = isB ? Vec3::Cross(T - A, C - A) : Vec3::Cross(C - A, T - A);
  float len = n.Length();
  // A collapsed cell (a whole x or z on the sea) has no plane: the normal points straight up.
  if (!(len > 1e-12f)) return {0, 1, 0};
  return n / len;
}

}  // namespace zonehold
