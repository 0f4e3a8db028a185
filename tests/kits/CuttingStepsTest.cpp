/*
 * Checks the mesh-cutting functions on small meshes whose results can be counted by hand. Each
 * test turns a Mesh into a SplitMeshInfo and passes that one object through the steps, which edit
 * it in place. OneSide_newVertices keeps one side and leaves a record of the crossed edges;
 * Fill_hole closes the cut from that record, or Crush_hole and CreatNewSub_from_CrushHole flatten
 * it and split off a band. The order therefore matters: Fill_hole refuses an info that has not
 * been cut. Creat_mesh and Creat_meshCollider_light come last and write the result into a Mesh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "engine/render/Mesh.h"
#include "kits/cutting/Fun_CatMesh.h"
#include "kits/cutting/Fun_Collider.h"
#include "kits/cutting/Fun_Mesh.h"

namespace {

using engine::Mesh;
using engine::SubMeshDescriptor;
using engine::Vec2;
using engine::Vec3;
using zonehold::Fun_CatMesh;
using zonehold::Fun_Collider;
using zonehold::Fun_Mesh;
using zonehold::KordinataSplit;
using zonehold::SplitMeshInfo;

// t is an offset into the index list, so it goes up in threes. The result is not scaled to length
// 1 and is zero for a triangle without area; the callers use only its sign.
Vec3 Normal(const SplitMeshInfo& info, size_t t) {
  const Vec3 a = info.vertices[static_cast<size_t>(info.triangles[t])];
  const Vec3 b = info.vertices[static_cast<size_t>(info.triangles[t + 1])];
  const Vec3 c = info.vertices[static_cast<size_t>(info.triangles[t + 2])];
  return Vec3::Cross(b - a, c - a);
}

// Relies on kept corners coming first and cut vertices after them. The set drops order and
// duplicates: the cube's 12 cut vertices lie at 8 places, the four upright edges, each shared by
// two faces, and the four face diagonals.
std::set<std::tuple<float, float, float>> CutPoints(const SplitMeshInfo& info, size_t keptCount) {
  std::set<std::tuple<float, float, float>> s;
  for (size_t i = keptCount; i < info.vertices.size(); ++i)
    s.insert({info.vertices[i].x, info.vertices[i].y, info.vertices[i].z});
  return s;
}

TEST(CuttingSteps, AUnitCubeCutAtZeroGivesMatchingHalvesThatKeepTheirWinding) {
  const Mesh cube = Mesh::Box({1, 1, 1});
  std::set<std::tuple<float, float, float>> cuts[2];
  for (bool upper : {true, false}) {
    SCOPED_TRACE(upper ? "upper" : "lower");
    // Each half starts from a fresh info, because a cut discards the other side.
    SplitMeshInfo info = Fun_Mesh::Write_SplitMeshInfo(cube);
    ASSERT_TRUE(Fun_CatMesh::OneSide_newVertices(info, KordinataSplit::YYY, 0, upper));
    // 12 corners on one side of the plane; three crossed edges per side face.
    ASSERT_EQ(info.vertices.size(), 12u + 12u);
    ASSERT_EQ(info.uv.size(), info.vertices.size());
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(info.vertices[i].y, upper ? 0.5f : -0.5f);
    for (size_t i = 12; i < 24; ++i) EXPECT_NEAR(info.vertices[i].y, 0, 1e-6f);
    // The far face whole, three triangles for each side face.
    EXPECT_EQ(info.triangles.size(), 3u * (2 + 4 * 3));
    // 42 = 3 x (2 + 4 x 3). A side face has one triangle with a single kept corner, which leaves
    // one triangle, and one with two kept corners, which leaves two.
    EXPECT_EQ(info.subMesh, (std::vector<SubMeshDescriptor>{{0, 42}}));
    // One entry per crossed edge of the source: three on each of four side faces.
    EXPECT_EQ(info.HOLE_dic_granOld_newN->Count(), 12u);
    // Eight source triangles cross the plane, two per side face, and each is stored as three
    // entries in one of the two lists.
    EXPECT_EQ(info.HOLE_trianglesOld_1_0_0->size() + info.HOLE_trianglesOld_1_1_0->size(), 3u * 8);
    cuts[upper ? 0 : 1] = CutPoints(info, 12);

    // Every triangle faces the way the source face it came from does (outward, away from the centre).
    for (size_t t = 0; t < info.triangles.size(); t += 3) {
      const Vec3 a = info.vertices[static_cast<size_t>(info.triangles[t])];
      const Vec3 b = info.vertices[static_cast<size_t>(info.triangles[t + 1])];
      const Vec3 c = info.vertices[static_cast<size_t>(info.triangles[t + 2])];
      EXPECT_GT(Vec3::Dot(Normal(info, t), (a + b + c) / 3), 0) << t;
    }

    ASSERT_TRUE(Fun_Mesh::Fill_hole(info, KordinataSplit::YYY));
    // Filling the hole uses up the record of the cut.
    EXPECT_FALSE(info.HOLE_dic_granOld_newN.has_value());
    ASSERT_EQ(info.subMesh.size(), 2u);
    // The cap follows the 42 existing indices: eight triangles, one for each crossed source
    // triangle, fanned round the centre.
    EXPECT_EQ(info.subMesh[1], (SubMeshDescriptor{42, 24}));
    // The centre is the first vertex added after the 24 already there, and takes the middle of the
    // UV square.
    EXPECT_EQ(info.vertices[24], Vec3{});
    EXPECT_EQ(info.uv[24], (Vec2{0.5f, 0.5f}));
    for (size_t i = 25; i < info.vertices.size(); ++i) {
      EXPECT_GE(info.uv[i].x, 0);
      EXPECT_LE(info.uv[i].x, 1);
      EXPECT_GE(info.uv[i].y, 0);
      EXPECT_LE(info.uv[i].y, 1);
    }
    // The cap faces out of the piece: down for the upper half, up for the lower.
    for (size_t t = 42; t < 66; t += 3) {
      const float ny = Normal(info, t).y;
      // A triangle without area has a zero normal and faces neither way, so it is passed over.
      if (ny != 0) {
        EXPECT_EQ(ny < 0, upper) << t;
      }
    }

    Mesh drawn, collider;
    Fun_Mesh::Creat_mesh(info, drawn);
    Fun_Collider::Creat_meshCollider_light(info, collider);
    EXPECT_EQ(drawn.Problem(), "");
    EXPECT_EQ(drawn.subMeshes.size(), 2u);
    EXPECT_EQ(drawn.normals.size(), drawn.vertices.size());
    // The collider mesh takes the same vertices and indices but has no UVs, and the cap is merged
    // into a single submesh.
    EXPECT_EQ(collider.vertices, info.vertices);
    EXPECT_EQ(collider.triangles, info.triangles);
    EXPECT_TRUE(collider.uv.empty());
    EXPECT_EQ(collider.SubMeshCount(), 1);
  }
  // An exact comparison: both halves must compute the same cut points, or a gap could show between
  // them.
  EXPECT_EQ(cuts[0], cuts[1]);
}

// Only (0, 1, 0) is above the plane. Its edge to (1, 0, 0) is cut at that very corner, and its
// edge to (-1, -1, 0) halfway, at (-0.5, 0, 0). The two cut vertices carry the UVs of corners 1
// and 2 unchanged, not a blend along the edge.
TEST(CuttingSteps, AVertexOnThePlaneBelongsToNeitherSideAndCutVerticesTakeTheRemovedCornersUV) {
  Mesh m;
  m.vertices = {{0, 1, 0}, {1, 0, 0}, {-1, -1, 0}};
  m.uv = {{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}};
  m.SetTriangles(std::vector<int>{0, 1, 2});
  SplitMeshInfo info = Fun_Mesh::Write_SplitMeshInfo(m);
  ASSERT_TRUE(Fun_CatMesh::OneSide_newVertices(info, KordinataSplit::YYY, 0, true));
  EXPECT_EQ(info.vertices, (std::vector<Vec3>{{0, 1, 0}, {1, 0, 0}, {-0.5f, 0, 0}}));
  EXPECT_EQ(info.uv, (std::vector<Vec2>{{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}}));
  EXPECT_EQ(info.triangles, (std::vector<int>{0, 1, 2}));

  SplitMeshInfo lower = Fun_Mesh::Write_SplitMeshInfo(m);
  ASSERT_TRUE(Fun_CatMesh::OneSide_newVertices(lower, KordinataSplit::YYY, 0, false));
  // The single corner below comes first, followed by the two cut vertices.
  EXPECT_EQ(lower.vertices[0], (Vec3{-1, -1, 0}));
  EXPECT_EQ(lower.vertices.size(), 3u) << "the corner on the plane is not kept below either";
}

TEST(CuttingSteps, CutsThatKeepNothingOrCrossNothingKeepOneDescriptorPerMaterial) {
  struct Case {
    const char* what;
    float at;
    bool upper;
    size_t vertices, indices;
  } cases[] = {{"all removed", 1, true, 0, 0}, {"all kept", 5, false, 24, 36}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SplitMeshInfo info = Fun_Mesh::Write_SplitMeshInfo(Mesh::Box({1, 1, 1}));
    ASSERT_TRUE(Fun_CatMesh::OneSide_newVertices(info, KordinataSplit::YYY, k.at, k.upper));
    EXPECT_EQ(info.vertices.size(), k.vertices);
    EXPECT_EQ(info.uv.size(), k.vertices);
    EXPECT_EQ(info.subMesh, (std::vector<SubMeshDescriptor>{{0, static_cast<int>(k.indices)}}));
    // A cut that crossed nothing still counts as a cut: filling succeeds and adds an empty
    // descriptor, which keeps the cap's submesh in its usual place.
    ASSERT_TRUE(Fun_Mesh::Fill_hole(info, KordinataSplit::YYY));
    EXPECT_EQ(info.vertices.size(), k.vertices) << "no centre for an empty cap";
    EXPECT_EQ(info.subMesh, (std::vector<SubMeshDescriptor>{{0, static_cast<int>(k.indices)},
                                                            {static_cast<int>(k.indices), 0}}));
    EXPECT_EQ(Fun_Mesh::Problem(info), "");
  }
}

TEST(CuttingSteps, OnlyTheCutAxisBoundsWhatStays) {
  Mesh m;
  // Large x and z values, with every y above the plane: a limit on either of the other axes would
  // drop a corner here.
  m.vertices = {{2000, 1, 0}, {0, 2, -5000}, {0, 3, 0}};
  m.SetTriangles(std::vector<int>{0, 1, 2});
  SplitMeshInfo info = Fun_Mesh::Write_SplitMeshInfo(m);
  ASSERT_TRUE(Fun_CatMesh::OneSide_newVertices(info, KordinataSplit::YYY, 0, true));
  EXPECT_EQ(info.vertices, m.vertices);
  EXPECT_EQ(info.triangles, m.triangles);
  EXPECT_EQ(info.uv, std::vector<Vec2>(3)) << "a mesh without UVs reads (0, 0)";
}

// Both triangles share the edge (0, 1) but belong to different submeshes.
TEST(CuttingSteps, AnEdgeCrossedInTwoSubMeshesGetsOneCutVertex) {
  Mesh m;
  m.vertices = {{0, 1, 0}, {0, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  m.triangles = {0, 1, 2, 0, 3, 1};
  m.subMeshes = {{0, 3}, {3, 3}};
  SplitMeshInfo info = Fun_Mesh::Write_SplitMeshInfo(m);
  ASSERT_TRUE(Fun_CatMesh::OneSide_newVertices(info, KordinataSplit::YYY, 0, true));
  // Kept 0, 2, 3; cut vertices on (0, 1), (2, 1) and (3, 1).
  ASSERT_EQ(info.vertices.size(), 6u);
  EXPECT_EQ(info.vertices[3], (Vec3{0, 0, 0}));
  // Old corners 0, 2 and 3 become 0, 1 and 2. Vertex 3, the cut on the shared edge, appears in
  // this list and in the next.
  EXPECT_EQ((*info.SUB_trianglesNew2)[0], (std::vector<int>{1, 0, 4, 0, 3, 4}));
  EXPECT_EQ((*info.SUB_trianglesNew2)[1], (std::vector<int>{0, 2, 3, 2, 5, 3}));
  EXPECT_EQ(info.subMesh, (std::vector<SubMeshDescriptor>{{0, 6}, {6, 6}}));
}

TEST(CuttingSteps, ACrushedBandGetsItsOwnSubMeshWithFlatUVs) {
  SplitMeshInfo info = Fun_Mesh::Write_SplitMeshInfo(Mesh::Box({1, 1, 1}));
  // Keeps the part with x above 0.1; its cut vertices are then moved to y 0 by the crush.
  ASSERT_TRUE(Fun_CatMesh::OneSide_newVertices(info, KordinataSplit::XXX, 0.1f, true));
  ASSERT_TRUE(Fun_Mesh::Crush_hole(info, KordinataSplit::YYY, 0));
  for (const auto& e : info.HOLE_dic_granOld_newN->Entries()) EXPECT_EQ(info.vertices[static_cast<size_t>(e.vertex)].y, 0);
  const size_t before = info.vertices.size();
  ASSERT_TRUE(Fun_Mesh::CreatNewSub_from_CrushHole(info, KordinataSplit::YYY));
  // The +x face stays whole; the four faces along x become the band.
  EXPECT_EQ(info.subMesh, (std::vector<SubMeshDescriptor>{{0, 6}, {6, 36}}));
  std::set<int> band(info.triangles.begin() + 6, info.triangles.end());
  for (int i : band) {
    EXPECT_GE(static_cast<size_t>(i), before) << "the band draws on copies of its own";
    const Vec2 uv = info.uv[static_cast<size_t>(i)];
    EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
  }
  // One new vertex for each distinct index in the band, so no copy is left unused. Having copies
  // lets the band take new UVs without changing those of the untouched face.
  EXPECT_EQ(info.vertices.size(), before + band.size());
  EXPECT_EQ(Fun_Mesh::Problem(info), "");
}

TEST(CuttingSteps, TheBoxCutDropsCrossingTrianglesAndAddsNoVertex) {
  SplitMeshInfo info = Fun_Mesh::Write_SplitMeshInfo(Mesh::Box({1, 1, 1}));
  ASSERT_TRUE(Fun_CatMesh::Diapozon_onlyOldVertices(info, {-1, -1, -1}, {1, 0.5f, 1}));
  // The corners at y 0.5 lie on the box's face: only the bottom face survives whole.
  EXPECT_EQ(info.vertices.size(), 12u);
  EXPECT_EQ(info.triangles.size(), 6u);
  for (int i : info.triangles) EXPECT_EQ(info.vertices[static_cast<size_t>(i)].y, -0.5f);
  EXPECT_EQ(info.subMesh, (std::vector<SubMeshDescriptor>{{0, 6}}));
  // The corners are about 0.71 from the axis, well outside the radius of 0.25, so nothing is left.
  ASSERT_TRUE(Fun_CatMesh::PointXZ_onlyOldVertices(info, {0, 0, 0}, 0.25f));
  EXPECT_TRUE(info.vertices.empty());
}

TEST(CuttingSteps, InfosThatDoNotFitTogetherAreLeftAlone) {
  SplitMeshInfo good = Fun_Mesh::Write_SplitMeshInfo(Mesh::Box({1, 1, 1}));
  // Four copies, each spoiled in one way: an index beyond the 24 vertices, a submesh longer than
  // the 36 indices, one UV too few, and a coordinate that is not finite.
  SplitMeshInfo badIndex = good, badSub = good, badUV = good, nan = good;
  badIndex.triangles[4] = 99;
  badSub.subMesh[0].indexCount = 39;
  badUV.uv.pop_back();
  nan.vertices[0].x = std::numeric_limits<float>::infinity();
  for (SplitMeshInfo* info : {&badIndex, &badSub, &badUV, &nan}) {
    // Kept to show that a refused call leaves the info as it was.
    const SplitMeshInfo before = *info;
    EXPECT_NE(Fun_Mesh::Problem(*info), "");
    EXPECT_FALSE(Fun_CatMesh::OneSide_newVertices(*info, KordinataSplit::YYY, 0, true));
    EXPECT_FALSE(Fun_CatMesh::Diapozon_onlyOldVertices(*info, {-1, -1, -1}, {1, 1, 1}));
    EXPECT_EQ(info->vertices.size(), before.vertices.size());
    EXPECT_EQ(info->triangles, before.triangles);
  }
  EXPECT_FALSE(Fun_Mesh::Fill_hole(good, KordinataSplit::YYY)) << "no cut to close";
  // Nothing compares as above or below NaN, so such a plane has no sides and the cut is refused.
  EXPECT_FALSE(Fun_CatMesh::OneSide_newVertices(good, KordinataSplit::YYY, std::numeric_limits<float>::quiet_NaN(), true));
}

}  // namespace
