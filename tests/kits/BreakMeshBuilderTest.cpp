/*
 * Checks how one piece is cut out of a mesh: a map lists the source vertices inside the piece, and
 * the builder turns it into a mesh with its own numbering, sub-meshes, UVs, centre offset and six
 * extreme points. Triangles that cross the border bring in their outside corners, which are
 * appended to the map and pulled toward inside ones, so the map is both input and output. Expected
 * arrays are written out by hand, which makes vertex and triangle order part of what is checked.
 * The box selection that fills such maps is tested last.
 */
#include "kits/breaking/BreakMeshBuilder.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using engine::Mesh;
using engine::SubMeshDescriptor;
using engine::Vec2;
using engine::Vec3;
using zonehold::BreakMeshBuilder;
using zonehold::ParamMeshBreakOb;
using zonehold::Rand;
using zonehold::Razrezaem;
using zonehold::TypeBackWall;
using zonehold::VerticesOldNew;

// The order of the list matters: an old index gets its place in the list as its new index, so {1,
// 3} makes old 3 the new 1.
VerticesOldNew MapOf(std::initializer_list<int> old) {
  VerticesOldNew m;
  for (int k : old) m.Add(k);
  return m;
}

// One triangle (0, 1, 2) with UVs that tell its corners apart.
Mesh OneTriangle(Vec3 a = {0, 0, 0}, Vec3 b = {2, 0, 0}, Vec3 c = {0, 2, 0}) {
  Mesh m;
  m.vertices = {a, b, c};
  m.uv = {{0.1f, 0}, {0.2f, 0}, {0.3f, 0}};
  m.SetTriangles(std::vector<int>{0, 1, 2});
  return m;
}

class BreakMeshBuilderTest : public ::testing::Test {
 protected:
  // Must be declared before rand, which is constructed from it, since members are initialised in
  // declaration order. The random-cut test repeats the seed 7 to predict the draws.
  engine::RandomStreams streams{7};
  Rand rand{streams};

  // The map is taken by reference because the build appends outside corners to it. A failed build
  // is reported with EXPECT, as ASSERT cannot be used in a function that returns a value, and an
  // empty piece is returned so that the test can go on.
  ParamMeshBreakOb Build(const Mesh& mesh, VerticesOldNew& map, TypeBackWall wall, bool centre = false,
                         float width = 0.2f, Razrezaem cut = Razrezaem::rovno_5) {
    auto r = BreakMeshBuilder::CreatMesh(mesh, map, cut, wall, centre, width, rand);
    EXPECT_TRUE(r.has_value());
    return r.value_or(ParamMeshBreakOb{});
  }
};

TEST_F(BreakMeshBuilderTest, CornersOutsideMoveHalfwayAndShellsFollowTheWallKind) {
  // A triangle with 0, 1 or 2 corners outside the piece, under every kind of inner shell.
  struct Case {
    std::vector<int> inside;
    TypeBackWall wall;
    std::vector<Vec3> front;      // positions of the front copy, new order
    std::vector<int> triangles;
  };
  // With one corner out, (0, 2, 0) goes halfway to (2, 0, 0) and lands on (1, 1, 0). A back shell
  // repeats the front triangle in reverse, with 3 added to its indices: 0, 1, 2 gives 5, 4, 3. The
  // 12 further indices in the last case close the gap along the cut: the quad between corners 1, 2
  // and their back copies 4, 5, two triangles in each winding, so it faces both ways.
  const Vec3 a{0, 0, 0}, b{2, 0, 0}, c{0, 2, 0};
  const Case cases[] = {
      {{0, 1, 2}, TypeBackWall::not_, {a, b, c}, {0, 1, 2}},
      {{0, 1, 2}, TypeBackWall::thin, {a, b, c}, {0, 1, 2, 5, 4, 3}},
      {{0, 1, 2}, TypeBackWall::fat, {a, b, c}, {0, 1, 2, 5, 4, 3}},
      // One out: corner 2 is pulled toward the later inside corner, 1.
      {{0, 1}, TypeBackWall::not_, {a, b, {1, 1, 0}}, {0, 1, 2}},
      {{0, 1}, TypeBackWall::thin, {a, b, {1, 1, 0}}, {0, 1, 2, 5, 4, 3}},
      {{0, 1}, TypeBackWall::fat, {a, b, {1, 1, 0}}, {0, 1, 2, 5, 4, 3}},
      // Two out without a neighbour: both go halfway to the one inside corner.
      {{0}, TypeBackWall::not_, {a, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}},
      {{0}, TypeBackWall::thin, {a, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 5, 4, 3}},
      {{0}, TypeBackWall::fat, {a, {1, 0, 0}, {0, 1, 0}},
       {0, 1, 2, 5, 4, 3, 1, 2, 4, 2, 5, 4, 2, 1, 4, 5, 2, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.inside.size() << " inside, wall " << static_cast<int>(k.wall));
    Mesh mesh = OneTriangle(a, b, c);
    VerticesOldNew map;
    for (int i : k.inside) map.Add(i);
    const ParamMeshBreakOb r = Build(mesh, map, k.wall);
    // The corners outside are appended after the inside ones, so the map ends up naming the source
    // of every front vertex.
    EXPECT_EQ(map.OldIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(r.newTriangles, k.triangles);
    ASSERT_EQ(r.newSubMesh.size(), 1u);
    EXPECT_EQ(r.newSubMesh[0], (SubMeshDescriptor{0, static_cast<int>(k.triangles.size())}));
    const size_t copies = k.wall == TypeBackWall::not_ ? 1 : 2;
    ASSERT_EQ(r.newVertices.size(), 3 * copies);
    ASSERT_EQ(r.newUV1.size(), 3 * copies);
    for (size_t n = 0; n < 3; ++n) {
      EXPECT_EQ(r.newVertices[n], k.front[n]) << n;
      EXPECT_EQ(r.newUV1[n], mesh.uv[n]) << "a moved corner keeps its own UV";
      if (copies == 1) continue;
      EXPECT_EQ(r.newUV1[3 + n], mesh.uv[n]);
      const Vec3 f = k.front[n];
      // Repeats the fat wall's rule with Build's default width of 0.2. Zero takes the second
      // branch and becomes -0.2. A thin wall has no inset, so its back copy lies exactly on the
      // front.
      auto inset = [](float v) { return v < 0 ? v + 0.2f : v - 0.2f; };
      const Vec3 back = k.wall == TypeBackWall::thin ? f : Vec3{inset(f.x), inset(f.y), inset(f.z)};
      EXPECT_EQ(r.newVertices[3 + n], back) << n;
    }
  }
}

TEST_F(BreakMeshBuilderTest, AFatWallInsetsEveryCoordinateTowardZero) {
  Mesh mesh = OneTriangle({0.5f, -0.3f, 0}, {1, 1, 1}, {-1, 1, 1});
  VerticesOldNew map = MapOf({0, 1, 2});
  const ParamMeshBreakOb r = Build(mesh, map, TypeBackWall::fat);
  // 0.5 shrinks to 0.3 and -0.3 to -0.1. A coordinate of exactly 0 counts as positive and so
  // crosses over to -0.2.
  EXPECT_NEAR(r.newVertices[3].x, 0.3f, 1e-6f);
  EXPECT_NEAR(r.newVertices[3].y, -0.1f, 1e-6f);
  EXPECT_EQ(r.newVertices[3].z, -0.2f);
}

TEST_F(BreakMeshBuilderTest, ATwoOutTriangleTakesItsPartnersFromTheNeighbourSharingAnEdge) {
  // Two triangles over a unit square; the piece is the bottom edge (0, 1). Triangle (1, 3, 2) has
  // two corners out and shares the edge 1-2 with the one-out triangle (0, 1, 2): 3 goes toward 1
  // and 2 toward 0, so the cut runs straight across the square.
  Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  mesh.SetTriangles(std::vector<int>{0, 1, 2, 1, 3, 2});
  VerticesOldNew map = MapOf({0, 1});
  const ParamMeshBreakOb r = Build(mesh, map, TypeBackWall::not_);
  EXPECT_EQ(map.OldIndices(), (std::vector<int>{0, 1, 2, 3}));
  // Without the neighbour's help corner 2 would be paired with corner 1 and land on (0.5, 0.5),
  // which would make the cut slanted.
  EXPECT_EQ(r.newVertices, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0.5f, 0}, {1, 0.5f, 0}}));
  EXPECT_TRUE(r.newUV1 == std::vector<Vec2>(4)) << "a mesh without UVs reads (0, 0)";
}

TEST_F(BreakMeshBuilderTest, RandomCutsDrawOneFractionPerCornerInPairingOrder) {
  Mesh mesh = OneTriangle();
  VerticesOldNew map = MapOf({0});
  const ParamMeshBreakOb r = Build(mesh, map, TypeBackWall::not_, false, 0, Razrezaem::random_3_7);
  // A second generator with the same seed yields the same fractions, provided that the build draws
  // nothing else first. An extra draw or a swapped order in the builder breaks this test.
  engine::RandomStreams same{7};
  Rand replay{same};
  const float t1 = replay.Float(0.3f, 0.7f), t2 = replay.Float(0.3f, 0.7f);
  // The fraction is the part of the way travelled toward the inside corner at 0, so a draw of 0.3
  // would leave the corner at 2 * 0.7 = 1.4.
  EXPECT_FLOAT_EQ(r.newVertices[1].x, 2 * (1 - t1));
  EXPECT_FLOAT_EQ(r.newVertices[2].y, 2 * (1 - t2));
  // Different values make sure that the two checks above can tell separate draws from one shared
  // fraction.
  EXPECT_NE(t1, t2);
}

TEST_F(BreakMeshBuilderTest, ExtremesAreFoundAnywhereAndCentringShiftsEverything) {
  // Far beyond 100 units from the origin: the trackers must still find the piece's extremes.
  Mesh mesh = OneTriangle({200, 0, -300}, {202, 0, -300}, {200, 2, -300});
  VerticesOldNew map = MapOf({0, 1, 2});
  const ParamMeshBreakOb r = Build(mesh, map, TypeBackWall::not_, true);
  // The centre is the middle of the bounds, (200 + 202) / 2 = 201 and (0 + 2) / 2 = 1, not the
  // mean of the vertices, whose x would be about 200.67.
  EXPECT_EQ(r.offsetCenter, (Vec3{201, 1, -300}));
  EXPECT_EQ(r.newVertices[0], (Vec3{-1, -1, 0}));
  // Minimum x: the first of the two corners at x 200 stays; minimum z never moves past the first.
  const std::array<Vec3, 6> expected = {Vec3{-1, -1, 0}, Vec3{-1, -1, 0}, Vec3{-1, -1, 0},
                                        Vec3{1, -1, 0},  Vec3{-1, 1, 0},  Vec3{-1, -1, 0}};
  // The extremes are shifted together with the vertices, so collider and mesh stay aligned. On a
  // tie the earlier vertex is kept, which is why both z extremes are the first corner.
  EXPECT_EQ(r.verticesForCol, expected);

  VerticesOldNew same = MapOf({0, 1, 2});
  const ParamMeshBreakOb kept = Build(mesh, same, TypeBackWall::not_, false);
  EXPECT_EQ(kept.offsetCenter, Vec3{});
  EXPECT_EQ(kept.verticesForCol[3], (Vec3{202, 0, -300}));
}

// With no vertices there are no bounds to take a middle from, so the offset has to stay zero
// whether or not centring is asked for.
TEST_F(BreakMeshBuilderTest, AnEmptyMapGivesAnEmptyPieceCentredAtZero) {
  Mesh mesh = OneTriangle();
  for (bool centre : {false, true}) {
    VerticesOldNew map;
    const ParamMeshBreakOb r = Build(mesh, map, TypeBackWall::fat, centre);
    EXPECT_TRUE(r.newVertices.empty());
    EXPECT_TRUE(r.newTriangles.empty());
    // An empty piece still keeps one entry for the source's sub-mesh.
    EXPECT_EQ(r.newSubMesh, (std::vector<SubMeshDescriptor>{{0, 0}}));
    EXPECT_EQ(r.offsetCenter, Vec3{});
    EXPECT_EQ(r.verticesForCol, (std::array<Vec3, 6>{}));
  }
}

TEST_F(BreakMeshBuilderTest, TrianglesAfterAnEmptySubMeshStayInTheirOwnSubMesh) {
  Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  mesh.triangles = {0, 1, 2, 1, 3, 2};
  // The empty sub-mesh and the one after it both start at index 3, so a start index alone does not
  // tell which of them a triangle belongs to.
  mesh.subMeshes = {{0, 3}, {3, 0}, {3, 3}};
  VerticesOldNew map = MapOf({0, 1, 2, 3});
  const ParamMeshBreakOb r = Build(mesh, map, TypeBackWall::not_);
  EXPECT_EQ(r.newSubMesh, (std::vector<SubMeshDescriptor>{{0, 3}, {3, 0}, {3, 3}}));
  EXPECT_EQ(r.newTriangles, (std::vector<int>{0, 1, 2, 1, 3, 2}));
}

TEST_F(BreakMeshBuilderTest, BadInputBuildsNothingAndLeavesTheMapAlone) {
  struct Case {
    const char* what;
    Mesh mesh;
    std::vector<int> inside;
    float width;
  };
  Mesh outOfRange = OneTriangle();
  outOfRange.triangles[2] = 9;
  Mesh badSub = OneTriangle();
  badSub.subMeshes = {{0, 6}};
  Mesh noTriangles = OneTriangle();
  noTriangles.triangles.clear();
  noTriangles.subMeshes.clear();
  Mesh nan = OneTriangle();
  // Corner 1 is not in the list of inside vertices, so the whole mesh has to be checked, not just
  // the selected part.
  nan.vertices[1].x = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"index out of range", outOfRange, {0}, 0},
      {"sub-mesh out of range", badSub, {0}, 0},
      {"no triangles", noTriangles, {0}, 0},
      {"no number", nan, {0}, 0},
      {"map entry out of range", OneTriangle(), {0, 3}, 0},
      {"map entry negative", OneTriangle(), {-1}, 0},
      {"wall width", OneTriangle(), {0}, std::numeric_limits<float>::infinity()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    VerticesOldNew map;
    for (int i : k.inside) map.Add(i);
    EXPECT_FALSE(BreakMeshBuilder::Problem(k.mesh, map, k.width).empty());
    EXPECT_FALSE(BreakMeshBuilder::CreatMesh(k.mesh, map, Razrezaem::rovno_5, TypeBackWall::fat, true, k.width, rand));
    // With corner 0 alone inside, a build that went ahead would append corners 1 and 2 and raise
    // the count to 3.
    EXPECT_EQ(map.Count(), static_cast<int>(k.inside.size()));
  }
}

TEST(BreakMeshSelection, BoxesIncludeTheirFacesAndTheBufferGetsEachSelection) {
  // Vertex 1 lies on the face shared by both boxes and is selected by each. Vertex 4 misses both
  // because its z is 1.01.
  const std::vector<Vec3> v = {{0, 0, 0}, {1, 0, 0}, {0.5f, 0.5f, 0.5f}, {2, 0, 0}, {1, 1, 1.01f}};
  std::vector<int> all;
  const VerticesOldNew left = BreakMeshBuilder::Get_VerticesOldNew(v, {0, 0, 0}, {1, 1, 1}, all);
  const VerticesOldNew right = BreakMeshBuilder::Get_VerticesOldNew(v, {1, 0, 0}, {2, 1, 1}, all);
  EXPECT_EQ(left.OldIndices(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(right.OldIndices(), (std::vector<int>{1, 3}));
  EXPECT_EQ(right.NewOf(3), 1);
  // Selections are appended to the buffer without clearing it or dropping repeats, hence index 1
  // appears twice.
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 1, 3}));
}

}  // namespace
