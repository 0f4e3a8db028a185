/*
 * Tests the service that breaks scene objects: it lays out cubes around an impact or a grid over
 * the whole object, spawns a fragment for a cell that holds vertices, and removes the object or
 * leaves a rebuilt remnant. A break runs at once, or is started early, spread over frames with its
 * fragments parked, and shown by a later finish on the same handle. The lattice mesh puts a known
 * number of vertices in each cube, so fragment and vertex counts can be predicted. The fixture
 * sets up the fragment pool before a test adds its manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "BreakWorld.h"
#include "engine/core/Log.h"
#include "kits/breaking/BreakObManager.h"
#include "kits/breaking/BreakObManager_ZY.h"
#include "kits/breaking/BreakObTarget.h"

namespace {

using break_test::BreakWorld;
using engine::Mesh;
using engine::Object;
using engine::Quat;
using engine::Vec3;
using zonehold::AbstractBreakOb;
using zonehold::BreakObManager;
using zonehold::BreakObTarget;
using zonehold::TypeBackWall;
using zonehold::TypeBreakOb;

TEST(BreakPattern, PartCubesFollowTheSweepsInOrder) {
  struct Case {
    int n, slab;
    size_t count;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 7}, {5, 0, 129}, {0, 20, 0}, {1, 20, 1521}, {2, 20, 3 * 1521},
               {5, 20, 9 * 1521}};
  // Without a slab the cubes fill an octahedron of radius n - 1, so n = 2 gives the centre and its
  // six neighbours. With slab 20 a column reaches 19 cubes either way along Y and Z, 39 * 39 =
  // 1521 cubes, and there are 2n - 1 columns along X.
  for (const Case& c : cases) {
    const auto cubes = BreakObManager::PartCentres({0, 0, 0}, 1, c.n, c.slab);
    EXPECT_EQ(cubes.size(), c.count) << c.n << " " << c.slab;
    std::set<std::tuple<float, float, float>> distinct;
    for (Vec3 v : cubes) {
      distinct.insert({v.x, v.y, v.z});
      if (c.slab == 0) {
        // The edge is 1 and the centre is the origin, so the coordinates are whole cube steps and
        // can be compared with n - 1 directly.
        EXPECT_LE(std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z), c.n - 1.0f);
      }
    }
    EXPECT_EQ(distinct.size(), cubes.size()) << "every cube once";
  }
  // Fixes the order as well as the positions: the centre, then plus before minus along z, y and x,
  // in steps of the edge length 0.5.
  const std::vector<Vec3> two = BreakObManager::PartCentres({1, 1, 1}, 0.5f, 2);
  EXPECT_EQ(two, (std::vector<Vec3>{{1, 1, 1}, {1, 1, 1.5f}, {1, 1, 0.5f}, {1, 1.5f, 1}, {1, 0.5f, 1},
                                    {1.5f, 1, 1}, {0.5f, 1, 1}}));
}

TEST(BreakPattern, TheImpactPointIsTheTrueInverseOfTheObjectsPose) {
  // Poses turned about several axes matter here: for them, rotating by the negated angles is in
  // general not the inverse rotation.
  const Vec3 angles[] = {{0, 0, 0}, {270, 40, 0}, {0, 40, 0}, {30, 60, 10}};
  for (Vec3 a : angles) {
    const Quat rot = Quat::Euler(a);
    // The uneven scale makes the order count: position is undone first, then rotation, and scale
    // last. Another order gives a different point once the pose is turned.
    const Vec3 S{2, 1, 0.5f}, local{0.3f, -0.2f, 0.7f}, at{1, 2, 3};
    const Vec3 world = at + rot * Vec3::Scale(local, S);
    const Vec3 got = BreakObManager::ImpactInMesh(at, rot, S, world);
    EXPECT_NEAR(got.x, local.x, 1e-4f) << a;
    EXPECT_NEAR(got.y, local.y, 1e-4f) << a;
    EXPECT_NEAR(got.z, local.z, 1e-4f) << a;
  }
}

// A mesh with a small tetrahedron at every point of a lattice of step 1 with |i| + |j| + |l| <= r,
// so that every cube of a partial break of edge 1 around the origin holds one.
Mesh Lattice(int r) {
  Mesh m;
  for (int i = -r; i <= r; ++i)
    for (int j = -r; j <= r; ++j)
      for (int l = -r; l <= r; ++l) {
        // Keeps the octahedron |i| + |j| + |l| <= r: 7 points for r = 1 and 25 for r = 2, hence 28
        // and 100 vertices.
        if (std::abs(i) + std::abs(j) + std::abs(l) > r) continue;
        const Vec3 c{static_cast<float>(i), static_cast<float>(j), static_cast<float>(l)};
        const int b = static_cast<int>(m.vertices.size());
        // The corners stay within 0.1 of the lattice point, well inside a cube of edge 1 around
        // it, so no tetrahedron is split between two cubes and no corner has to be moved.
        m.vertices.insert(m.vertices.end(), {c + Vec3{-0.1f, -0.1f, -0.1f}, c + Vec3{0.1f, -0.1f, -0.1f},
                                             c + Vec3{-0.1f, 0.1f, -0.1f}, c + Vec3{-0.1f, -0.1f, 0.1f}});
        m.triangles.insert(m.triangles.end(), {b, b + 2, b + 1, b, b + 1, b + 3, b, b + 3, b + 2, b + 1, b + 2, b + 3});
      }
  // One constant, non-zero UV shows whether a rebuilt mesh still carries the source's UVs.
  m.uv.assign(m.vertices.size(), {0.25f, 0.75f});
  m.subMeshes = {{0, static_cast<int>(m.triangles.size())}};
  return m;
}

class BreakService : public BreakWorld {
 protected:
  BreakObManager* manager = nullptr;

  void SetUp() override {
    BreakWorld::SetUp();
    Pool();
  }
  // Returns the concrete type, so a test can put a derived manager in place of the default one.
  template <class M = BreakObManager>
  M& Manager() {
    Object& o = scene->CreateObject("breaking");
    M& m = o.AddComponent<M>();
    manager = &m;
    return m;
  }
  // At the default position a world impact of (0, 3, 0) is the origin of the mesh, which is where
  // the lattice has its centre.
  Object& Breakable(const Mesh& mesh, Vec3 at = {0, 3, 0}) {
    Object& o = scene->CreateObject("wall");
    o.transform().SetPosition(at);
    o.AddComponent<engine::MeshRenderer>().SetMesh(mesh);
    o.AddComponent<BreakObTarget>();
    return o;
  }
};

TEST_F(BreakService, APartialBreakRebuildsWhatStandsWithoutShellsNextTime) {
  BreakObManager& m = Manager();
  Object& wall = Breakable(Lattice(2));
  auto& target = *wall.GetComponent<BreakObTarget>();
  target.isNeedDelOb = false;
  target.countPowerBox = 2;
  target.lengthPowerBox = 1;
  const size_t before = wall.GetComponent<engine::MeshRenderer>()->GetMesh()->vertices.size();
  m.BreakObject(wall, {0, 3, 0});
  // Seven cubes around the impact, each holding one tetrahedron.
  EXPECT_EQ(m.ListActivBreakOb().size(), 7u);
  const Mesh& rest = *wall.GetComponent<engine::MeshRenderer>()->GetMesh();
  // 100 vertices less 7 * 4 leaves 72, and the thin shell doubles them to 144.
  EXPECT_EQ(rest.vertices.size(), 2 * (before - 7 * 4)) << "what no cube took stands, with its thin shell";
  EXPECT_EQ(rest.uv.size(), rest.vertices.size());
  EXPECT_EQ(rest.uv[0], (engine::Vec2{0.25f, 0.75f}));
  // The first break switches both wall kinds off. The remnant already has its shell, and adding
  // one at each later break would double its vertices again.
  EXPECT_EQ(target.typeBackWallOskol, TypeBackWall::not_);
  EXPECT_EQ(target.typeBackWallStand, TypeBackWall::not_);
  // Broken again: no shells any more.
  m.BreakObject(wall, {1, 3, 0});
  EXPECT_LT(wall.GetComponent<engine::MeshRenderer>()->GetMesh()->vertices.size(), 2 * (before - 7 * 4))
      << "not doubled by a shell";
  // One step gives a deferred removal the chance to happen before the object is checked.
  Steps(1);
  EXPECT_TRUE(wall.ActiveSelf());
}

TEST_F(BreakService, BadSettingsOrMeshesBreakNothingAndSayWhere) {
  struct Case {
    const char* what;
    float length;
    Vec3 scale;
    bool emptyMesh;
    int kind;
  } cases[] = {
      {"no box length", 0, {1, 1, 1}, false, 0},
      {"box length no number", NAN, {1, 1, 1}, false, 0},
      {"zero scale", 1, {0, 1, 1}, false, 10},
      {"scale no number", 1, {1, INFINITY, 1}, false, 0},
      {"empty mesh", 1, {1, 1, 1}, true, 10},
      {"unknown kind", 1, {1, 1, 1}, false, 5},
  };
  BreakObManager& m = Manager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Captured anew for each case, so a warning from an earlier one cannot satisfy the check.
    engine::LogCapture logs;
    Object& wall = Breakable(c.emptyMesh ? Mesh{} : Lattice(1));
    wall.transform().SetLocalScale(c.scale);
    auto& target = *wall.GetComponent<BreakObTarget>();
    target.lengthPowerBox = c.length;
    target.typeBreakOb = static_cast<TypeBreakOb>(c.kind);
    m.BreakObject(wall, {0, 3, 0});
    // A breakable object with bad settings still gets a handle, which must be harmless to finish.
    // A null handle is the answer for an object like the plain one at the end, which has neither
    // renderer nor target.
    auto handle = m.BreakObject_LazyStart(wall, {0, 3, 0});
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(m.PendingCount(), 0u) << "a break that cannot run is not waited for";
    m.BreakObject_LazyFinish(handle);
    EXPECT_TRUE(m.ListActivBreakOb().empty());
    EXPECT_TRUE(logs.Contains(wall.Path(), engine::LogLevel::Warning));
    wall.Destroy();
  }
  engine::LogCapture capped;
  Object& wide = Breakable(Lattice(1));
  wide.GetComponent<BreakObTarget>()->countPowerBox = 40;
  wide.GetComponent<BreakObTarget>()->lengthPowerBox = 1;
  m.BreakObject(wide, {0, 3, 0});
  EXPECT_TRUE(capped.Contains("40 boxes asked for, 32 made", engine::LogLevel::Warning));
  // The cap limits the boxes laid out, not the result: the 32 made still cover the lattice of 7
  // tetrahedra, and boxes without vertices give no fragment.
  EXPECT_EQ(m.ListActivBreakOb().size(), 7u) << "a capped pattern still breaks";

  Object& plain = scene->CreateObject("plain");
  EXPECT_EQ(m.BreakObject_LazyStart(plain, {}), nullptr);
}

TEST_F(BreakService, TheGridCutsCellsOfTheWholeScaledObjectAndIsCapped) {
  BreakObManager& m = Manager();
  Object& parent = scene->CreateObject("holder");
  parent.transform().SetLocalScale({2, 2, 2});
  Object& block = Breakable(Mesh::Box({2, 1, 0.5f}));
  block.transform().SetParent(&parent.transform(), false);
  auto& target = *block.GetComponent<BreakObTarget>();
  target.typeBreakOb = TypeBreakOb::all;
  target.lengthPowerBox = 1;  // 0.5 mesh units under the parent's scale: 4 cells a side
  m.BreakObject(block, {});
  // Only the eight corner cells hold vertices of a plain box.
  ASSERT_EQ(m.ListActivBreakOb().size(), 8u);
  // The fragments carry the scale inherited from the parent, not the block's own scale of 1,
  // otherwise they would appear at half size.
  for (AbstractBreakOb* f : m.ListActivBreakOb()) EXPECT_EQ(f->transform().LocalScale(), (Vec3{2, 2, 2}));

  engine::LogCapture logs;
  Object& fine = Breakable(Mesh::Box({2, 1, 0.5f}));
  fine.GetComponent<BreakObTarget>()->typeBreakOb = TypeBreakOb::all;
  // A side of 2 would need 2000 cells at this length, so the cap of 64 applies.
  fine.GetComponent<BreakObTarget>()->lengthPowerBox = 0.001f;
  m.BreakObject(fine, {});
  EXPECT_TRUE(logs.Contains("64 made", engine::LogLevel::Warning));
  // The 8 fragments of the first block are still listed, and the finer grid again adds one for
  // each corner of the box.
  EXPECT_EQ(m.ListActivBreakOb().size(), 16u);
}

TEST_F(BreakService, APreparedBreakMakesFiveAFrameAndFinishesOnTheLaterEvent) {
  BreakObManager& m = Manager();
  Object& wall = Breakable(Lattice(2));
  auto& target = *wall.GetComponent<BreakObTarget>();
  target.countPowerBox = 3;  // 25 cubes, each with a fragment
  target.lengthPowerBox = 1;
  auto handle = m.BreakObject_LazyStart(wall, {0, 3, 0});
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->ListBreakOb.Size(), 5u) << "the first stretch runs inside the start";
  Steps(1);
  EXPECT_EQ(handle->ListBreakOb.Size(), 10u);
  for (AbstractBreakOb* f : handle->ListBreakOb.Live()) EXPECT_FLOAT_EQ(f->transform().Position().y, -1000);

  // Only 10 of the 25 fragments exist here. The finish is remembered and the handle stays pending,
  // so that a half-made break is never shown.
  m.BreakObject_LazyFinish(handle);  // early: nothing shows yet
  EXPECT_FALSE(handle->isLazyActiv);
  EXPECT_EQ(handle->ListBreakOb.Size(), 10u);
  for (AbstractBreakOb* f : handle->ListBreakOb.Live()) EXPECT_FLOAT_EQ(f->transform().Position().y, -1000);
  EXPECT_EQ(m.PendingCount(), 1u);
  Steps(1);  // the rest without waiting, then the finish
  EXPECT_EQ(handle->ListBreakOb.Size(), 25u);
  EXPECT_EQ(m.PendingCount(), 0u);
  // Fragments leave the parking height for the wall's own height of 3.
  for (AbstractBreakOb* f : handle->ListBreakOb.Live()) EXPECT_FLOAT_EQ(f->transform().Position().y, 3);
  EXPECT_FALSE(handle->GOB.IsValid()) << "the object went";
  m.BreakObject_LazyFinish(handle);  // a second finish does nothing
  EXPECT_EQ(m.ListActivBreakOb().size(), 25u);
}

TEST_F(BreakService, ABuiltBreakWaitsParkedForItsFinishAndThenStandsRebuilt) {
  BreakObManager& m = Manager();
  Object& wall = Breakable(Lattice(1));
  auto& target = *wall.GetComponent<BreakObTarget>();
  target.isNeedDelOb = false;
  // A single cube fits into the first stretch of five, so the whole break is already built when
  // the start returns.
  target.countPowerBox = 1;
  target.lengthPowerBox = 1;
  auto handle = m.BreakObject_LazyStart(wall, {0, 3, 0});
  EXPECT_TRUE(handle->isAllMeshRedy);
  EXPECT_TRUE(handle->isMeshStand);
  ASSERT_EQ(handle->ListBreakOb.Size(), 1u);
  AbstractBreakOb* frag = handle->ListBreakOb.Live().front();
  // Taken after the start on purpose: the prepared remnant must not replace the wall's mesh until
  // the finish, which the check after 60 steps confirms.
  const size_t before = wall.GetComponent<engine::MeshRenderer>()->GetMesh()->vertices.size();
  Steps(60);
  EXPECT_FLOAT_EQ(frag->transform().Position().y, -1000);
  EXPECT_EQ(wall.GetComponent<engine::MeshRenderer>()->GetMesh()->vertices.size(), before);
  m.BreakObject_LazyFinish(handle);
  // No step lies between the finish and these checks: once everything is built, the finish acts at
  // once instead of waiting for a frame.
  EXPECT_FLOAT_EQ(frag->transform().Position().y, 3);
  EXPECT_FALSE(frag->Body()->IsKinematic());
  // The wall's 28 vertices lose the 4 of the middle tetrahedron, and the shell doubles the other
  // 24 to 48.
  EXPECT_EQ(wall.GetComponent<engine::MeshRenderer>()->GetMesh()->vertices.size(), 2 * (before - 4));
  EXPECT_EQ(wall.GetComponent<engine::MeshRenderer>()->GetMesh()->uv[0], (engine::Vec2{0.25f, 0.75f}));
  EXPECT_EQ(target.typeBackWallStand, TypeBackWall::not_);
}

TEST_F(BreakService, TheSlabVariantsRemnantBecomesSolidOnItsLayer) {
  auto& m = Manager<zonehold::BreakObManager_ZY>();
  Object& wall = Breakable(Lattice(1));
  wall.AddComponent<engine::BoxCollider3D>().SetTrigger(true);
  auto& target = *wall.GetComponent<BreakObTarget>();
  target.isNeedDelOb = false;
  target.countPowerBox = 1;
  target.lengthPowerBox = 1;
  m.BreakObject(wall, {0, 3, 0});
  // One X column reaching 19 cubes along Y and Z: every lattice point at x = 0.
  EXPECT_EQ(m.ListActivBreakOb().size(), 5u);
  // The collider was added as a trigger, so the break itself must have made it solid and moved the
  // object to the layer for standing remnants.
  EXPECT_FALSE(wall.GetComponent<engine::Collider3D>()->IsTrigger());
  EXPECT_EQ(wall.Layer(), BreakObManager::kStandLayer);
}

}  // namespace
