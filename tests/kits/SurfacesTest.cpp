// Sand and sea surfaces: the layout and its slot reuse, the centre's rounding, the height and normal
// queries, the sea's endless shakes and per-frame upload, and the material randomiser.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/render/MeshRenderer.h"
#include "kits/surfaces/AddColor.h"
#include "kits/surfaces/ColorManager.h"
#include "kits/surfaces/SandCenWave.h"
#include "kits/surfaces/SandManager.h"
#include "kits/surfaces/SeaManager.h"
#include "KitScene.h"

using namespace zonehold;
using engine::Vec3;
using kits_test::KitScene;

namespace {

// The renderer sits on a child, so a manager given the main object has to look below it for the
// mesh it fills.
engine::Object& Surface(engine::Scene& s, const std::string& name) {
  engine::Object& main = s.CreateObject(name);
  s.CreateObject("Mesh", &main).AddComponent<engine::MeshRenderer>();
  return main;
}

struct Surfaces : ::testing::Test {
  KitScene k{nullptr, [](engine::Scene& s) {
               auto& sand = s.CreateObject("Sand").AddComponent<SandManager>();
               sand.GOB_sandMain = &Surface(s, "SandMain");
               sand.GOB_sandBG = &s.CreateObject("SandBG");
               auto& sea = s.CreateObject("Sea").AddComponent<SeaManager>();
               sea.GOB_seaMain = &Surface(s, "SeaMain");
             }};
  // These references are taken from k, so they must be declared after it.
  SandManager& sand = k.Get<SandManager>();
  SeaManager& sea = k.Get<SeaManager>();
  // The comma expression runs one frame while the fixture is being constructed and then yields
  // true. Each test therefore begins with both grids built.
  bool started = (k.Run(1.0 / 60), true);  // the layouts are built at start

  // Counts the distinct slots that triangles use. This can be less than the number of vertices,
  // because the array keeps its size when a layout needs fewer points.
  static size_t Referenced(const SurfaceGrid& g) { return std::set<int>(g.newTriangles.begin(), g.newTriangles.end()).size(); }
  // Keyed by grid position and not by slot, because a move reuses slots for other points. Slots
  // that no triangle uses are left out.
  static std::map<std::pair<int, int>, float> Heights(const SurfaceGrid& g) {
    std::map<std::pair<int, int>, float> out;
    for (int slot : std::set<int>(g.newTriangles.begin(), g.newTriangles.end()))
      out[g.posVertices[size_t(slot)]] = g.newVertices[size_t(slot)].y;
    return out;
  }
};

TEST_F(Surfaces, FirstLayoutAndTheSquaresEdge) {
  for (const SurfaceGrid* g : {&sand.grid, &sea.grid}) {
    // The patch has 11 by 11 points, so 121 vertices and 200 triangles; the strips around it add 8
    // of each.
    EXPECT_EQ(g->newVertices.size(), 129u);
    EXPECT_EQ(g->newTriangles.size(), 208u * 3);
  }
  const engine::Mesh& mesh = *sand._meshRenderer->GetMesh();
  EXPECT_EQ(mesh.vertices.size(), 129u);
  EXPECT_EQ(mesh.triangles.size(), 208u * 3);
  EXPECT_EQ(k.scene->Find("SandBG")->transform().Position(), (Vec3{0, -3, 0}));
  // The patch's outer corners stay at -3, and a point just inside one lies at about that height;
  // the strips' own corners lie at -3 too.
  for (int x : {-100, 100})
    for (int z : {-100, 100}) EXPECT_EQ(sand.grid.newVertices[size_t(sand.grid.Find(x, z))].y, -3) << x << "," << z;
  EXPECT_NEAR(sand.Get_PosWave({-99.99f, 0, -99.99f}).y, -3, 0.01f);
  EXPECT_EQ(sand.grid.newVertices[size_t(sand.grid.Find(1000, 1000))].y, -3);

  sand.NewCenter(900, 0);  // patch and strip corners meet at the square's edge
  EXPECT_EQ(sand.grid.newVertices.size(), 129u);
  EXPECT_EQ(sand.grid.newTriangles.size(), 208u * 3);
  // Around 900 the patch reaches x 1000, where two pairs of points fall together. The triangles
  // then name 127 slots, while the arrays keep their full size.
  EXPECT_EQ(Referenced(sand.grid), 127u);
}

TEST_F(Surfaces, OneCellMoveKeepsTheOtherPointsWithTheirHeights) {
  auto before = Heights(sand.grid);
  sand.NewCenter(20, 0);
  EXPECT_EQ(sand.CenterWAVE_X, 20);
  auto after = Heights(sand.grid);
  int kept = 0;
  for (int x = -100; x <= 120; x += 20)
    for (int z = -100; z <= 100; z += 20) {
      auto key = std::make_pair(x, z);
      if (before.count(key) && after.count(key)) {
        EXPECT_EQ(before[key], after[key]) << x << "," << z;
        ++kept;
      }
    }
  // Moving from 0 to 20 drops the column at -100 and adds one at 120. The 10 columns from -80 to
  // 100 remain, with 11 points each.
  EXPECT_EQ(kept, 110);
  // The new column's two ends are outer corners and sit at -3, while the points between them get
  // heights from -3 to 3.
  EXPECT_EQ(after[std::make_pair(120, -100)], -3);
  EXPECT_EQ(after[std::make_pair(120, 100)], -3);
  for (int z = -80; z <= 80; z += 20) {
    EXPECT_GE(after[std::make_pair(120, z)], -3);
    EXPECT_LE(after[std::make_pair(120, z)], 3);
  }
  EXPECT_EQ(after.count({-100, 0}), 0u);
  EXPECT_EQ(sand._meshRenderer->GetMesh()->vertices, sand.grid.newVertices);  // uploaded at once
}

TEST_F(Surfaces, CentreRoundsHalvesToEven) {
  struct Case {
    bool isSand;
    float x;
    int centre;
  };
  // Sand snaps to multiples of 20: 30 is 1.5 cells and goes to 2, giving 40, and 50 is 2.5 cells
  // and also goes to 2. The sea's cell is 1, so 2.5 becomes 2 and 3.5 becomes 4.
  const Case cases[] = {{true, 9.9f, 0}, {true, 30, 40}, {true, 50, 40}, {true, -30, -40},
                        {false, 0.4f, 0}, {false, 2.5f, 2}, {false, 3.5f, 4}};
  for (const Case& c : cases) {
    if (c.isSand) {
      sand.NewCenter(c.x, 0);
      EXPECT_EQ(sand.CenterWAVE_X, c.centre) << c.x;
    } else {
      sea.NewCenter(c.x, 0);
      EXPECT_EQ(sea.CenterWAVE_X, c.centre) << c.x;
    }
  }
  sand.NewCenter(NAN, 0);
  sand.NewCenter(1e30f, 0);  // saturated, not undefined
  // The largest multiple of 20 that an int can hold, so the centre still lies on the grid after
  // saturating.
  EXPECT_EQ(sand.CenterWAVE_X, std::numeric_limits<int>::max() / 20 * 20);
  EXPECT_EQ(sand.grid.newVertices.size(), 129u);
}

TEST_F(Surfaces, Queries) {
  SurfaceGrid& g = sand.grid;
  float h = g.newVertices[size_t(g.Find(20, 40))].y;
  // On a grid point the query gives that vertex's height; the 7 passed as y plays no part.
  EXPECT_FLOAT_EQ(sand.Get_PosWave({20, 7, 40}).y, h);
  EXPECT_EQ(sand.Get_PosWave({150, 0, 0}), (Vec3{150, 0, 0}));  // off the patch: 0, not -3
  EXPECT_EQ(sand.Get_PosWave({100, 0, 0}).y, 0);                // the rim is not inside
  EXPECT_TRUE(sand.IS_CenterSand({99, 0, -99}));
  EXPECT_FALSE(sand.IS_CenterSand({100, 0, 0}));
  EXPECT_EQ(sand.Get_Normal({500, 0, 0}), (Vec3{0, 1, 0}));
  // A flat cell points straight up; a tilted one leans away from its high side.
  for (int x : {40, 60})
    for (int z : {40, 60}) g.newVertices[size_t(g.Find(x, z))].y = 1;
  // All four corners of this cell are now at 1, so either of its triangles is level.
  EXPECT_EQ(sand.Get_Normal({45, 0, 55}), (Vec3{0, 1, 0}));
  EXPECT_FLOAT_EQ(sand.Get_PosWave({45, 0, 55}).y, 1);
  g.newVertices[size_t(g.Find(60, 60))].y = 5;
  // The point lies in the half of the cell that has the raised corner. The ground climbs towards
  // positive x there, so the normal's x must be negative.
  Vec3 n = sand.Get_Normal({58, 0, 59});
  EXPECT_LT(n.x, 0);
  EXPECT_NEAR(n.Length(), 1, 1e-5);
  // The sea: a whole x and z takes the vertex's height; a whole x alone has no plane.
  SurfaceGrid& s = sea.grid;
  // No frame runs between this write and the queries, so the running shakes cannot move the vertex
  // first.
  s.newVertices[size_t(s.Find(2, 3))].y = 0.25f;
  EXPECT_FLOAT_EQ(sea.Get_PosWave({2, 0, 3}).y, 0.25f);
  EXPECT_EQ(sea.Get_Normal({2, 0, 3.5f}), (Vec3{0, 1, 0}));
  Vec3 p = sea.Get_PosWave({2, 0, 3.5f});
  // Without a plane the exact height is left open; it only must not be infinite or NaN.
  EXPECT_TRUE(std::isfinite(p.y));
}

TEST_F(Surfaces, SeaBobsForeverAndUploadsEachFrame) {
  // Returns a copy of the vertices, so an earlier snapshot stays as it was while later frames
  // upload new ones.
  auto mesh = [&] { return sea._meshRenderer->GetMesh()->vertices; };
  k.Run(2.0 / 60);
  auto first = mesh();
  EXPECT_EQ(first.size(), 129u);
  k.Run(0.2);
  EXPECT_NE(mesh(), first);
  sea.NewCenter(1, 0);
  k.Run(1001, 1);  // every first shake has run its course
  float a = sea.grid.newVertices[5].y;
  int moving = 0;
  // A single sample could happen to match the one before, so one change in five is enough.
  for (int i = 0; i < 5; ++i) {
    k.Run(0.3, 0.3);
    if (sea.grid.newVertices[5].y != a) ++moving;
    a = sea.grid.newVertices[5].y;
  }
  EXPECT_GT(moving, 0);
  // Each shake must have been followed by another, as a finished tween would no longer be active.
  for (const engine::Tween& t : sea.shakes) EXPECT_TRUE(t.IsActive());
  // Paused from above, the sea is not uploaded.
  k.states->Push(*k.overlay);
  k.Run(1.0 / 60);
  // Taken after one paused frame, so the last upload before the pause cannot be mistaken for one
  // during it.
  auto paused = mesh();
  k.Run(0.2);
  EXPECT_EQ(mesh(), paused);
}

TEST(SurfaceCentre, ACentreSetBeforeTheFirstFrameIsWhereThePatchIsBuilt) {
  KitScene k{nullptr, [](engine::Scene& s) {
               s.CreateObject("Sand").AddComponent<SandManager>().GOB_sandMain = &Surface(s, "SandMain");
               s.CreateObject("Sea").AddComponent<SeaManager>().GOB_seaMain = &Surface(s, "SeaMain");
             }};
  auto& sand = k.Get<SandManager>();
  auto& sea = k.Get<SeaManager>();
  // Building the scene has run no frame yet, so this arrives before the grids exist. 205 is 10.25
  // cells and gives 200, and -61 is -3.05 cells and gives -60.
  sand.NewCenter(205, -61);
  sea.NewCenter(7.2f, 3);
  k.Run(1.0 / 60);
  // 199 and -59 round to 200 and -60 again, so this call must not disturb the layout.
  sand.NewCenter(199, -59);  // the same centre again: nothing to do, and nothing was lost
  sea.NewCenter(7, 3);
  k.Run(0.5);
  struct Case {
    const char* name;
    SurfaceGrid& grid;
    const engine::Mesh& mesh;
    Vec3 inside, origin;
    int cornerX, cornerZ;  // a patch corner of the new centre that the origin's layout lacks
  };
  // The looked-up points tell the layouts apart: 280 and -140 lie within 100 of the new sand
  // centre but outside the origin's patch, and 11 and 7 do the same for the sea's smaller one.
  const Case cases[] = {
      {"sand", sand.grid, *sand._meshRenderer->GetMesh(), {200, 0, -60}, {0, 0, 0}, 280, -140},
      {"sea", sea.grid, *sea._meshRenderer->GetMesh(), {7.5f, 0, 3.5f}, {0.5f, 0, 0.5f}, 11, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.grid.IsCenter(c.inside));
    EXPECT_FALSE(c.grid.IsCenter(c.origin));
    EXPECT_GE(c.grid.Find(c.cornerX, c.cornerZ), 0);
    EXPECT_EQ(c.grid.newVertices.size(), 129u) << "sized by the origin's layout";
    EXPECT_EQ(c.mesh.vertices.size(), 129u);
  }
  EXPECT_EQ(sand._meshRenderer->GetMesh()->vertices, sand.grid.newVertices) << "uploaded at start";
  // Off the patch the height would be exactly 0, so any other value shows that the point is on it.
  EXPECT_NE(sea.Get_PosWave({7.5f, 0, 3.5f}).y, 0) << "the sea's patch bobs where it was put";
}

TEST(SurfaceFollower, RecentresTheSandOnItsObject) {
  KitScene k{nullptr, [](engine::Scene& s) {
               auto& sand = s.CreateObject("Sand").AddComponent<SandManager>();
               sand.GOB_sandMain = &Surface(s, "SandMain");
               s.CreateObject("Walker").AddComponent<SandCenWave>();
             }};
  k.scene->Find("Walker")->transform().SetPosition({61, 5, -35});
  k.Run(1.0 / 60);
  // 61 is 3.05 cells and gives 60, and -35 is -1.75 cells and gives -40.
  EXPECT_EQ(k.Get<SandManager>().CenterWAVE_X, 60);
  EXPECT_EQ(k.Get<SandManager>().CenterWAVE_Z, -40);
}

TEST(MaterialRandomiser, OneIndexForEveryEntry) {
  auto mat = [](float r) {
    engine::Material m;
    m.color = {r, 0, 0, 1};
    return m;
  };
  KitScene k{nullptr, [&](engine::Scene& s) {
               s.CreateObject("Colors").AddComponent<ColorManager>();
               for (int i = 0; i < 3; ++i) {
                 engine::Object& o = s.CreateObject("Thing" + std::to_string(i));
                 o.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
                     std::make_shared<std::vector<engine::Material>>(2, mat(0)));
                 auto& a = o.AddComponent<AddColor>();
                 // Each renderer has two materials and only the one at index 1 is to be replaced.
                 // All start at red 0, so a value above 0 shows a replacement.
                 a.nMaterial = 1;
                 a.otherMaterials = i < 2 ? std::vector{mat(0.1f), mat(0.2f), mat(0.3f)} : std::vector<engine::Material>{};
               }
             }};
  k.Run(1.0 / 60);
  auto& c = k.Get<ColorManager>();
  ASSERT_EQ(c.objColorS.size(), 3u);
  float r0 = c.objColorS[0].myRenderer->Materials()[1].color.r;
  EXPECT_GT(r0, 0);
  // The first two objects have equal lists, so the same index gives them the same colour.
  EXPECT_EQ(c.objColorS[1].myRenderer->Materials()[1].color.r, r0);
  EXPECT_EQ(c.objColorS[1].myRenderer->Materials()[0].color.r, 0);
  EXPECT_EQ(c.objColorS[2].myRenderer->Materials()[1].color.r, 0);  // too few alternatives: skipped
  // A value of the wrong type is ignored and adds no entry.
  c.Reg_ObjColor(std::any(42));
  EXPECT_EQ(c.objColorS.size(), 3u);
  ColorManager empty;
  empty.Set_RandomMaterial();  // nothing registered: nothing happens
  // A registered renderer destroyed since is skipped, not touched.
  k.scene->Find("Thing1")->Destroy();
  k.Run(1.0 / 60);
  c.Set_RandomMaterial();
  // The destroyed object's entry stays in the list with an invalid handle, so the other entries
  // keep their indexes.
  EXPECT_FALSE(c.objColorS[1].myRenderer.IsValid());
  EXPECT_GT(c.objColorS[0].myRenderer->Materials()[1].color.r, 0);
}

}  // namespace
