/*
 * Moves a mesh into plain arrays that can be edited, and back again. Write_SplitMeshInfo makes the
 * arrays, the cut steps change them in place, and Creat_mesh writes them to a mesh. The steps rely
 * on records that a cut leaves in the info: the HOLE_ fields for Fill_hole and Crush_hole, the
 * SUB_ lists for CreatNewSub_from_CrushHole. Fill_hole clears its records when it succeeds, while
 * the other two leave theirs in place. Those three steps test their input before the first write,
 * so a false result means the info is unchanged.
 */
#include "kits/cutting/Fun_Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"

namespace zonehold {

using engine::Vec2;
using engine::Vec3;

namespace {

// The box around some vertices, and flat UVs across it on the two axes other than the cut's.
struct PlanarBox {
  // The limits start inverted, so the first Add sets both corners to that vertex.
  Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec3 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
          -std::numeric_limits<float>::max()};
  void Add(Vec3 v) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  static float Fraction(float v, float lo, float hi) {
    // Testing the ends first also covers a box with no extent on this axis: lo equals hi, the
    // result is 0 or 1, and the division by zero is never reached.
    if (v <= lo) return 0;
    if (v >= hi) return 1;
    return (v - lo) / (hi - lo);
  }
  // For an XXX cut and a box spanning y 0 to 2 and z 0 to 4, a vertex at y 1, z 1 gets (0.5,
  // 0.25).
  Vec2 UV(Vec3 v, KordinataSplit axis) const {
    const float fx = Fraction(v.x, lo.x, hi.x), fy = Fraction(v.y, lo.y, hi.y), fz = Fraction(v.z, lo.z, hi.z);
    switch (axis) {
      case KordinataSplit::XXX: return {fy, fz};
      case KordinataSplit::YYY: return {fx, fz};
      default: return {fx, fy};
    }
  }
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Gives the end of the last range, which is also the end of the triangle array as long as the last
// sub-mesh reaches that far. Fill_hole depends on this, because it appends its indices at the
// array's end.
int NextStart(const SplitMeshInfo& info) {
  return info.subMesh.empty() ? 0 : info.subMesh.back().indexStart + info.subMesh.back().indexCount;
}

}  // namespace

std::string Fun_Mesh::Problem(const SplitMeshInfo& info) {
  if (info.triangles.size() % 3 != 0) return engine::Format("{} triangle indices is not a multiple of 3", info.triangles.size());
  if (info.uv.size() != info.vertices.size())
    return engine::Format("{} UVs for {} vertices", info.uv.size(), info.vertices.size());
  for (int i : info.triangles)
    if (i < 0 || static_cast<size_t>(i) >= info.vertices.size())
      return engine::Format("triangle index {} outside {} vertices", i, info.vertices.size());
  for (size_t i = 0; i < info.subMesh.size(); ++i) {
    const engine::SubMeshDescriptor& s = info.subMesh[i];
    // Negative values are rejected before the casts, which would turn them into huge sizes. The
    // sum is made in size_t so that two large ints cannot overflow.
    if (s.indexStart < 0 || s.indexCount < 0 || s.indexCount % 3 != 0 ||
        static_cast<size_t>(s.indexStart) + static_cast<size_t>(s.indexCount) > info.triangles.size())
      return engine::Format("sub-mesh {} covers indices {} to {} of {}", i, s.indexStart,
                            static_cast<long long>(s.indexStart) + s.indexCount, info.triangles.size());
  }
  for (size_t i = 0; i < info.vertices.size(); ++i)
    if (!Finite(info.vertices[i])) return engine::Format("vertex {} is not a finite point", i);
  return {};
}

SplitMeshInfo Fun_Mesh::Write_SplitMeshInfo(const engine::Mesh& mesh) {
  SplitMeshInfo info;
  info.vertices = mesh.vertices;
  info.triangles = mesh.triangles;
  info.uv = mesh.uv;
  // The resize pads missing UVs and drops surplus ones, so the count matches the vertices as
  // Problem demands.
  info.uv.resize(info.vertices.size());
  for (int s = 0; s < mesh.SubMeshCount(); ++s) {
    const engine::SubMeshDescriptor d = mesh.SubMesh(s);
    info.subMesh.push_back({d.indexStart, d.indexCount});
  }
  return info;
}

void Fun_Mesh::Creat_mesh(const SplitMeshInfo& info, engine::Mesh& mesh) {
  mesh.Clear();
  // Triangles refer to vertices and sub-mesh ranges refer to triangles, so each array is set after
  // the one it points into.
  mesh.SetVertices(info.vertices);
  mesh.SetUVs(info.uv);
  mesh.SetTriangles(info.triangles);
  mesh.SetSubMeshes(info.subMesh);
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  mesh.Optimize();
}

bool Fun_Mesh::Fill_hole(SplitMeshInfo& info, KordinataSplit kordinataSplit) {
  if (!info.HOLE_dic_granOld_newN || !info.HOLE_trianglesOld_1_0_0 || !info.HOLE_trianglesOld_1_1_0 ||
      !Problem(info).empty())
    return false;
  CutEdges& edges = *info.HOLE_dic_granOld_newN;
  std::vector<int> cap;
  if (!edges.Empty()) {
    PlanarBox box;
    for (const CutEdges::Entry& e : edges.Entries()) box.Add(info.vertices[static_cast<size_t>(e.vertex)]);
    // The index is taken before the push, so it names the centre vertex about to be added. That
    // point is the middle of the outline's box, not the average of its vertices.
    const int centre = static_cast<int>(info.vertices.size());
    info.vertices.push_back(box.lo + (box.hi - box.lo) * 0.5f);
    info.uv.push_back({0.5f, 0.5f});
    // Each cut vertex is duplicated so that the cap has its own UVs and shares no vertex with the
    // sides. The position is read through the entry's old index before Remap replaces it, and the
    // new index is the array size just before the push. After this loop the Find calls below
    // return cap vertices.
    for (size_t i = 0; i < edges.Count(); ++i) {
      const Vec3 v = info.vertices[static_cast<size_t>(edges.Entries()[i].vertex)];
      edges.Remap(i, static_cast<int>(info.vertices.size()));
      info.vertices.push_back(v);
      info.uv.push_back(box.UV(v, kordinataSplit));
    }
    const std::vector<int>& t100 = *info.HOLE_trianglesOld_1_0_0;
    // One kept corner k and removed corners r1, r2 give a cap triangle from the cut point on k-r1
    // through the centre to the one on k-r2. Its closing edge runs against the direction of the
    // kept part's cut edge, so the two surfaces wind consistently. With centre 8 and cut points 9
    // and 10 the triangle is 9, 8, 10.
    for (size_t i = 0; i + 2 < t100.size(); i += 3)
      cap.insert(cap.end(), {edges.Find(t100[i], t100[i + 1]), centre, edges.Find(t100[i], t100[i + 2])});
    const std::vector<int>& t110 = *info.HOLE_trianglesOld_1_1_0;
    // With two kept corners the cut points lie on the edges from the second and the first kept
    // corner to the removed one, taken in that order for the same winding.
    for (size_t i = 0; i + 2 < t110.size(); i += 3)
      cap.insert(cap.end(), {edges.Find(t110[i + 1], t110[i + 2]), centre, edges.Find(t110[i], t110[i + 2])});
  }
  const int start = NextStart(info);
  info.triangles.insert(info.triangles.end(), cap.begin(), cap.end());
  info.subMesh.push_back({start, static_cast<int>(cap.size())});
  // Clearing the records makes another Fill_hole return false until a new cut supplies them. The
  // reference `edges` must not be used after this.
  info.HOLE_dic_granOld_newN.reset();
  info.HOLE_trianglesOld_1_0_0.reset();
  info.HOLE_trianglesOld_1_1_0.reset();
  return true;
}

bool Fun_Mesh::Crush_hole(SplitMeshInfo& info, KordinataSplit kordinataSplit, float valueSplit) {
  if (!info.HOLE_dic_granOld_newN || !std::isfinite(valueSplit) || !Problem(info).empty()) return false;
  // Only the recorded cut vertices move, and only on the given axis, which need not be the axis of
  // the cut.
  for (const CutEdges::Entry& e : info.HOLE_dic_granOld_newN->Entries())
    AxisRef(info.vertices[static_cast<size_t>(e.vertex)], kordinataSplit) = valueSplit;
  return true;
}

bool Fun_Mesh::CreatNewSub_from_CrushHole(SplitMeshInfo& info, KordinataSplit kordinataSplit) {
  if (!info.SUB_trianglesNew || !info.SUB_trianglesNew2 || !Problem(info).empty()) return false;
  const std::vector<std::vector<int>>& sub1 = *info.SUB_trianglesNew;
  const std::vector<std::vector<int>>& sub2 = *info.SUB_trianglesNew2;
  // Both lists need one entry per existing sub-mesh, because the ranges are rebuilt from them by
  // position.
  if (sub1.size() != info.subMesh.size() || sub2.size() != info.subMesh.size()) return false;
  std::vector<int> kept, band;
  for (const std::vector<int>& l : sub1) kept.insert(kept.end(), l.begin(), l.end());
  for (const std::vector<int>& l : sub2) band.insert(band.end(), l.begin(), l.end());
  // Problem checks only the info's own triangles, so the indices in these separate lists need
  // their own range test before they are used.
  for (int i : kept)
    if (i < 0 || static_cast<size_t>(i) >= info.vertices.size()) return false;
  for (int i : band)
    if (i < 0 || static_cast<size_t>(i) >= info.vertices.size()) return false;

  PlanarBox box;
  for (int i : band) box.Add(info.vertices[static_cast<size_t>(i)]);
  // Remembers the copy made of each old vertex, with -1 for none yet, so band triangles keep
  // sharing corners. With 10 vertices, a band of 4, 7, 4 becomes 10, 11, 10.
  std::vector<int> copyOf(info.vertices.size(), -1);
  for (int& i : band) {
    int& c = copyOf[static_cast<size_t>(i)];
    if (c < 0) {
      c = static_cast<int>(info.vertices.size());
      const Vec3 v = info.vertices[static_cast<size_t>(i)];
      info.vertices.push_back(v);
      info.uv.push_back(box.UV(v, kordinataSplit));
    }
    i = c;
  }
  // The ranges are laid end to end in the order the index lists are joined below. Kept lists of 6
  // and 3 indices put the sub-meshes at 0 and 6, and the band starts at 9.
  int start = 0;
  for (size_t s = 0; s < info.subMesh.size(); ++s) {
    info.subMesh[s] = engine::SubMeshDescriptor{start, static_cast<int>(sub1[s].size())};
    start += static_cast<int>(sub1[s].size());
  }
  info.subMesh.push_back({start, static_cast<int>(band.size())});
  kept.insert(kept.end(), band.begin(), band.end());
  info.triangles = std::move(kept);
  return true;
}

void Fun_Mesh::IncreaseCoordinate(SplitMeshInfo& info, KordinataSplit kordinataSplit, float multiplication) {
  for (Vec3& v : info.vertices) AxisRef(v, kordinataSplit) *= multiplication;
}

}  // namespace zonehold
