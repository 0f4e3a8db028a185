/*
 * Cuts a mesh in place, along a plane or by a box. Both cuts first choose the vertices that stay
 * and map old numbers to new ones, then rebuild the triangles of each sub-mesh and lay the
 * sub-meshes end to end. The plane cut also splits the triangles that cross it and records the
 * crossed edges and corners, while the box cut drops a triangle that loses a corner. New vertices
 * and triangles are built in local arrays and moved into the info last, because the old ones are
 * read until then.
 */
#include "kits/cutting/Fun_CatMesh.h"

#include <cmath>
#include <limits>
#include <span>

#include "kits/cutting/Fun_Mesh.h"
#include "kits/cutting/Fun_Triangles.h"
#include "kits/cutting/Fun_UV.h"
#include "kits/cutting/Fun_Vertices.h"

namespace zonehold {

using engine::Vec2;
using engine::Vec3;

namespace {

// A view into info.triangles, not a copy: it holds only until that array is replaced, and the
// range must have passed Fun_Mesh::Problem first.
std::span<const int> RangeOf(const SplitMeshInfo& info, const engine::SubMeshDescriptor& d) {
  return std::span<const int>(info.triangles).subspan(static_cast<size_t>(d.indexStart),
                                                      static_cast<size_t>(d.indexCount));
}

}  // namespace

bool Fun_CatMesh::OneSide_newVertices(SplitMeshInfo& info, KordinataSplit kordinataSplit, float valueSplit,
                                      bool isRestRight) {
  // A NaN or infinite position is refused as well, before the info is touched.
  if (!std::isfinite(valueSplit) || !Fun_Mesh::Problem(info).empty()) return false;
  // Only the cut axis is bounded: a vertex anywhere else in the mesh's space stays with its side.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Vec3 lo{-kInf, -kInf, -kInf}, hi{kInf, kInf, kInf};
  // For x at 2, keeping the right side sets lo.x to 2 and keeping the left sets hi.x to 2.
  AxisRef(isRestRight ? lo : hi, kordinataSplit) = valueSplit;

  std::vector<int> oldN;
  std::vector<Vec3> newV;
  std::vector<int> newOf;
  Fun_Vertices::Get_VerticesOldNew(info.vertices, lo, hi, oldN, newV, newOf);
  std::vector<Vec2> newUV;
  Fun_UV::Get_newUV(info.uv, newOf, newUV);

  const size_t subCount = info.subMesh.size();
  CutEdges edges;
  std::vector<int> all100, all110;
  std::vector<std::vector<int>> sub1(subCount), sub2(subCount);
  for (size_t s = 0; s < subCount; ++s) {
    const std::span<const int> tris = RangeOf(info, info.subMesh[s]);
    Fun_Triangles::Get_Triangles_3points(tris, newOf, sub1[s]);
    std::vector<std::pair<int, int>> gran;
    std::vector<int> t100, t110;
    Fun_Triangles::Get_GraniSplit(tris, newOf, gran, t100, t110);
    for (const auto& [k, r] : gran) {
      // An edge that an earlier sub-mesh crossed already has its vertex: both sides share it.
      if (edges.Find(k, r) >= 0) continue;
      const Vec3 K = info.vertices[static_cast<size_t>(k)], R = info.vertices[static_cast<size_t>(r)];
      const float across = AxisOf(K, kordinataSplit) - AxisOf(R, kordinataSplit);
      // The share of the way from the kept corner to the removed one: from 3 to -1 with the plane
      // at 1 it is 2 / 4 = 0.5. Equal coordinates would divide by zero, so they take 1, and the
      // cap stops rounding from passing the removed corner.
      float t = across == 0 ? 1.0f : std::fabs((AxisOf(K, kordinataSplit) - valueSplit) / across);
      if (t > 1) t = 1;
      // The size is taken before the push below, so it is the new vertex's index.
      edges.Add(k, r, static_cast<int>(newV.size()));
      newV.push_back(K + (R - K) * t);
      newUV.push_back(static_cast<size_t>(r) < info.uv.size() ? info.uv[static_cast<size_t>(r)] : Vec2{});
    }
    auto cut = [&](int x, int y) { return edges.Find(x, y); };
    auto nw = [&](int x) { return newOf[static_cast<size_t>(x)]; };
    std::vector<int>& out = sub2[s];
    for (size_t i = 0; i + 2 < t100.size(); i += 3) {
      const int K = t100[i], R1 = t100[i + 1], R2 = t100[i + 2];
      // With one corner kept, the triangle shrinks to that corner and its two cut points, in the
      // same winding.
      out.insert(out.end(), {nw(K), cut(K, R1), cut(K, R2)});
    }
    for (size_t i = 0; i + 2 < t110.size(); i += 3) {
      const int K1 = t110[i], K2 = t110[i + 1], R = t110[i + 2];
      // With two corners kept, a four-sided piece remains. It becomes two triangles that share the
      // diagonal from K2 to the cut on K1-R, both wound like the original.
      out.insert(out.end(), {nw(K1), nw(K2), cut(K1, R), nw(K2), cut(K2, R), cut(K1, R)});
    }
    // These lists keep the corner numbers from before the cut, the numbering the edge keys use
    // too.
    all100.insert(all100.end(), t100.begin(), t100.end());
    all110.insert(all110.end(), t110.begin(), t110.end());
  }

  std::vector<int> tris;
  int start = 0;
  for (size_t s = 0; s < subCount; ++s) {
    tris.insert(tris.end(), sub1[s].begin(), sub1[s].end());
    tris.insert(tris.end(), sub2[s].begin(), sub2[s].end());
    const int count = static_cast<int>(sub1[s].size() + sub2[s].size());
    // Whole triangles come first, then split ones. With 6 and 3 indices the first sub-mesh is {0,
    // 9} and the next starts at 9.
    info.subMesh[s] = engine::SubMeshDescriptor{start, count};
    start += count;
  }
  info.vertices = std::move(newV);
  info.uv = std::move(newUV);
  info.triangles = std::move(tris);
  info.HOLE_dic_granOld_newN = std::move(edges);
  info.HOLE_trianglesOld_1_0_0 = std::move(all100);
  info.HOLE_trianglesOld_1_1_0 = std::move(all110);
  info.SUB_trianglesNew = std::move(sub1);
  info.SUB_trianglesNew2 = std::move(sub2);
  return true;
}

bool Fun_CatMesh::Diapozon_onlyOldVertices(SplitMeshInfo& info, Vec3 OtDoMin, Vec3 OtDoMax) {
  if (!Fun_Mesh::Problem(info).empty()) return false;
  std::vector<int> oldN;
  std::vector<Vec3> newV;
  std::vector<int> newOf;
  Fun_Vertices::Get_VerticesOldNew(info.vertices, OtDoMin, OtDoMax, oldN, newV, newOf);
  std::vector<Vec2> newUV;
  Fun_UV::Get_newUV(info.uv, newOf, newUV);
  std::vector<std::vector<int>> sub(info.subMesh.size());
  std::vector<int> tris;
  int start = 0;
  for (size_t s = 0; s < info.subMesh.size(); ++s) {
    Fun_Triangles::Get_Triangles_3points(RangeOf(info, info.subMesh[s]), newOf, sub[s]);
    tris.insert(tris.end(), sub[s].begin(), sub[s].end());
    // Overwritten only after RangeOf has read the old range of this sub-mesh.
    info.subMesh[s] = engine::SubMeshDescriptor{start, static_cast<int>(sub[s].size())};
    start += static_cast<int>(sub[s].size());
  }
  info.vertices = std::move(newV);
  info.uv = std::move(newUV);
  info.triangles = std::move(tris);
  info.SUB_trianglesNew = std::move(sub);
  return true;
}

// The centre's height isn't used. Around x = 5, z = 5 with 2, vertices between 3 and 7 on both
// axes stay if their height is within 10000 of zero.
bool Fun_CatMesh::PointXZ_onlyOldVertices(SplitMeshInfo& info, Vec3 pointCen, float valueSplit) {
  return Diapozon_onlyOldVertices(info, {pointCen.x - valueSplit, -10000, pointCen.z - valueSplit},
                                  {pointCen.x + valueSplit, 10000, pointCen.z + valueSplit});
}

}  // namespace zonehold
