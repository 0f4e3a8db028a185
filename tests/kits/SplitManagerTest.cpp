/*
 * Cuts box meshes through SplitManager and checks the geometry, materials and colliders that come
 * out, then covers curve reading, the shake and cutting by key. Most tests share one fixture,
 * which registers the piece template and builds the scene before a target is made. Cut positions
 * are in the mesh's own units, so the target's position and scale do not shift them. A two-part
 * cut returns the upper part and leaves the lower in the target, so later cuts in a test work on
 * what earlier ones left. A derived fixture adds the task and input services that the shake and
 * key tests need.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/MeshRenderer.h"
#include "kits/cutting/SplitManager.h"
#include "engine/core/Curve.h"
#include "engine/input/Input.h"
#include "engine/tasks/TaskServices.h"
#include "kits/cutting/SplitManager_Tremora3d.h"
#include "kits/cutting/SplitTarget.h"
#include "kits/cutting/TEST111.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

namespace {

using engine::Material;
using engine::Mesh;
using engine::Object;
using engine::Vec3;
using zonehold::KordinataSplit;
using zonehold::SplitManager;
using zonehold::SplitTarget;

// Only red varies, so a test can tell which material it got from a single float.
Material Coloured(float r) {
  Material m;
  m.color = engine::Color{r, 0, 0, 1};
  return m;
}

// With the flag on, 0.05 on either side of zero takes the centre material, while 0.1 already gives
// MaterialSplit. With the flag off even 0 gives MaterialSplit.
TEST(SplitTargets, TheCentralZoneTakesItsOwnMaterial) {
  struct Case {
    bool central;
    float at;
    float red;
  } cases[] = {{true, -0.05f, 0.5f}, {true, 0.05f, 0.5f}, {true, 0.1f, 0.9f}, {true, -0.1f, 0.9f},
               {false, 0, 0.9f},     {false, 0.05f, 0.9f}};
  SplitTarget t;
  t.MaterialSplit = Coloured(0.9f);
  t.Center_otherMat = Coloured(0.5f);
  for (const Case& c : cases) {
    t.isCenter_otherMat = c.central;
    EXPECT_EQ(t.Get_MaterialSplit(c.at).color.r, c.red) << c.central << " " << c.at;
  }
}

class Splits : public ::testing::Test {
 protected:
  testing_support::TestRuntime rt;
  // Members initialise in declaration order, so rt has to stand above this line.
  engine::Physics3D* physics = &engine::Physics3D::Install(rt.runtime);
  engine::Scene* scene = nullptr;
  SplitManager* manager = nullptr;

  void SetUp() override {
    // Pieces are instantiated from this template, so it carries the renderer and the collider that
    // the tests read back from each piece.
    rt.runtime.RegisterTemplate("PieceFood", [](Object& root, const nlohmann::json&) {
      root.AddComponent<engine::MeshRenderer>();
      root.AddComponent<engine::MeshCollider3D>();
    });
    scene = &rt.EmptyScene();
    manager = &scene->CreateObject("split").AddComponent<SplitManager>();
  }
  // A unit box reaching from -0.5 to 0.5 on each axis. It stands away from the origin, so a cut
  // that mixed world and mesh coordinates would show. The skin is 0.2 red and the cut material
  // 0.9, which tells a cap from the outside.
  SplitTarget& Loaf(Vec3 scale = {1, 1, 1}) {
    Object& o = scene->CreateObject("loaf");
    o.transform().SetPosition({1, 2, 3});
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetMesh(Mesh::Box({1, 1, 1}));
    r.Materials() = {Coloured(0.2f)};
    o.AddComponent<engine::MeshCollider3D>();
    auto& t = o.AddComponent<SplitTarget>();
    t.MaterialSplit = Coloured(0.9f);
    return t;
  }
  // Needs a renderer that already has a mesh, as neither pointer is checked. Call it again after a
  // cut instead of keeping the reference, since a cut gives the target other geometry.
  static const Mesh& MeshOf(Object& o) { return *o.GetComponent<engine::MeshRenderer>()->GetMesh(); }
};

TEST_F(Splits, CuttingInTwoGivesTwoCappedHalvesWithTheCutMaterial) {
  SplitTarget& t = Loaf({2, 2, 2});
  Object* piece = manager->Cat_2part(t, KordinataSplit::YYY, 0.1f);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->transform().Position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(piece->transform().LocalScale(), (Vec3{2, 2, 2})) << "drawn at the size it was cut from";
  // The new piece and the remaining target must both be closed, so they pass through the same
  // checks.
  for (Object* half : {piece, &t.Get_GameObject()}) {
    SCOPED_TRACE(half->Name());
    const Mesh& m = MeshOf(*half);
    const auto& mats = half->GetComponent<engine::MeshRenderer>()->SharedMaterials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_EQ(mats[1].color.r, 0.9f);
    ASSERT_EQ(m.subMeshes.size(), 2u) << "one sub-mesh per material";
    EXPECT_GT(m.subMeshes[1].indexCount, 0);
    // The sub-mesh range counts entries of the triangle list, so each index leads through
    // triangles to a vertex. Every vertex of the cap must lie on the cutting plane at y 0.1, even
    // though the object is scaled by 2.
    for (int i = m.subMeshes[1].indexStart; i < m.subMeshes[1].indexStart + m.subMeshes[1].indexCount; ++i)
      EXPECT_NEAR(m.vertices[static_cast<size_t>(m.triangles[static_cast<size_t>(i)])].y, 0.1f, 1e-6f);
    auto* collider = half->GetComponent<engine::MeshCollider3D>();
    // One collider point per vertex shows that the collider was rebuilt from the cut mesh and not
    // left with the whole box.
    EXPECT_EQ(collider->Points().size(), m.vertices.size());
  }
  for (const Vec3& v : MeshOf(*piece).vertices) EXPECT_GE(v.y, 0.1f - 1e-6f);
  for (const Vec3& v : MeshOf(t.Get_GameObject()).vertices) EXPECT_LE(v.y, 0.1f + 1e-6f);
}

TEST_F(Splits, CrushesAboveTheMeshDoNothingAndAtItsTopGiveAnEmptyPiece) {
  // The empty piece gets a collider with nothing to collide, which the physics reports.
  SplitTarget& t = Loaf();
  const size_t before = MeshOf(t.Get_GameObject()).vertices.size();
  // The top is at 0.5, so 0.6 misses the mesh. The two calls report that differently: one by null,
  // the other by false.
  EXPECT_EQ(manager->Crush_1piece(t, KordinataSplit::YYY, 0.6f), nullptr);
  EXPECT_FALSE(manager->Crush_3pieceMain(t, KordinataSplit::YYY, 0.6f));
  EXPECT_EQ(MeshOf(t.Get_GameObject()).vertices.size(), before);
  // Exactly 0.5 is accepted, so callers can get a piece that is not null but has no vertices.
  Object* top = manager->Crush_1piece(t, KordinataSplit::YYY, 0.5f);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(MeshOf(*top).vertices.empty());

  // This crush only copies geometry out of the target, which is why its vertex count must still
  // equal the one taken at the start.
  Object* crushed = manager->Crush_1piece(t, KordinataSplit::XXX, 0.2f);
  ASSERT_NE(crushed, nullptr);
  EXPECT_EQ(MeshOf(*crushed).subMeshes.size(), 2u) << "the band is its own sub-mesh";
  EXPECT_EQ(MeshOf(t.Get_GameObject()).vertices.size(), before) << "the target stays";

  // Unlike the single-piece crush, this one does cut the target: all that lay above 0 is gone from
  // it.
  EXPECT_TRUE(manager->Crush_3pieceMain(t, KordinataSplit::YYY, 0));
  for (const Vec3& v : MeshOf(t.Get_GameObject()).vertices) EXPECT_LE(v.y, 0);
}

TEST_F(Splits, ASlabIsOpenAndItsColliderStretched) {
  // The empty piece gets a collider with nothing to collide, which the physics reports.
  SplitTarget& t = Loaf();
  Object* slab = manager->Crush_2piece(t, KordinataSplit::XXX, -0.2f, 0.2f);
  ASSERT_NE(slab, nullptr);
  const Mesh& m = MeshOf(*slab);
  // The slab has no caps, so the skin is its only sub-mesh and needs only one material.
  EXPECT_EQ(m.subMeshes.size(), 1u);
  EXPECT_EQ(slab->GetComponent<engine::MeshRenderer>()->SharedMaterials().size(), 1u);
  const auto& points = slab->GetComponent<engine::MeshCollider3D>()->Points();
  ASSERT_EQ(points.size(), m.vertices.size());
  // Points and vertices pair up by index. A vertex at y 0.5 and z 0.5 has its collider point at
  // 2.5 and 0.4, so the collider is taller and narrower than what is drawn.
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_FLOAT_EQ(points[i].y, m.vertices[i].y * 5);
    EXPECT_FLOAT_EQ(points[i].z, m.vertices[i].z * 0.8f);
  }
  // Equal bounds leave a slab of no width, which is an empty piece and not a null result.
  Object* none = manager->Crush_2piece(t, KordinataSplit::XXX, 0.2f, 0.2f);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(MeshOf(*none).vertices.empty());
}

TEST_F(Splits, EmptyPiecesAreResultsWithoutAColliderShapeAndNoError) {
  engine::LogCapture logs;
  SplitTarget& t = Loaf();
  Object& target = t.Get_GameObject();
  // The first two cases leave the target alone yet expect its collider to have indices, so it gets
  // its triangles up front.
  target.GetComponent<engine::MeshCollider3D>()->SetMesh(MeshOf(target));
  struct Case {
    const char* what;
    // Holding the cut as a function delays it until the loop reaches its case, so each one meets
    // the target as the case before left it.
    std::function<Object*()> cut;
    bool pieceEmpty, targetEmpty;
  };
  // The order matters: the last cut moves the whole mesh into the piece and empties the target, so
  // no case that needs a filled target can follow it. The slab's bounds are reversed, 0.3 to 0.1,
  // and that too counts as empty.
  const Case cases[] = {
      {"crushed at the top", [&] { return manager->Crush_1piece(t, KordinataSplit::YYY, 0.5f); }, true, false},
      {"a slab of no width", [&] { return manager->Crush_2piece(t, KordinataSplit::XXX, 0.3f, 0.1f); }, true, false},
      {"cut above the top", [&] { return manager->Cat_2part(t, KordinataSplit::ZZZ, 0.7f); }, true, false},
      {"cut below the bottom", [&] { return manager->Cat_2part(t, KordinataSplit::ZZZ, -0.7f); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object* piece = c.cut();
    ASSERT_NE(piece, nullptr);
    rt.Step();  // the colliders join the world
    // Drawn mesh and collider must agree for both objects: either both have triangles or neither
    // has.
    for (auto [o, empty] : {std::pair{piece, c.pieceEmpty}, std::pair{&target, c.targetEmpty}}) {
      EXPECT_EQ(MeshOf(*o).triangles.empty(), empty) << o->Name();
      EXPECT_EQ(o->GetComponent<engine::MeshCollider3D>()->Indices().empty(), empty) << o->Name();
    }
  }
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0u);
  EXPECT_FALSE(logs.Contains("no triangles")) << "an empty piece is an expected outcome";
}

TEST_F(Splits, TargetsThatCannotBeCutAreLoggedAndLeftAlone) {
  engine::LogCapture logs;
  Object& bare = scene->CreateObject("bare");
  auto& noMesh = bare.AddComponent<SplitTarget>();
  EXPECT_EQ(manager->Cat_2part(noMesh, KordinataSplit::YYY, 0), nullptr);
  EXPECT_TRUE(logs.Contains("bare: nothing to cut", engine::LogLevel::Warning));

  testing_support::ExpectLoggedError second("ISplitTarget is already bound");  // the loaf is a second target in the scene
  SplitTarget& t = Loaf();
  EXPECT_EQ(manager->Cat_2part(t, KordinataSplit::YYY, NAN), nullptr);
  Mesh broken = Mesh::Box({1, 1, 1});
  // A box has 24 vertices, so index 400 points past the end and the mesh must be refused before it
  // is read.
  broken.triangles[0] = 400;
  t.Get_Renderer()->SetMesh(broken);
  EXPECT_FALSE(manager->Crush_3pieceMain(t, KordinataSplit::YYY, 0));
  EXPECT_TRUE(logs.Contains("loaf: nothing to cut", engine::LogLevel::Warning));
  manager->Prefab_PieceFood = "missing";
  testing_support::ExpectLoggedError noPiece("loaf: no piece to cut into: Instantiate: no template named \"missing\"");
  // With a valid mesh back in place, the missing template is the only thing left to stop the cut.
  t.Get_Renderer()->SetMesh(Mesh::Box({1, 1, 1}));
  EXPECT_EQ(manager->Cat_2part(t, KordinataSplit::YYY, 0), nullptr);
  // Six faces of four corners make 24, so the failed cut has not left the target half done.
  EXPECT_EQ(MeshOf(t.Get_GameObject()).vertices.size(), 24u);
}

TEST(EditorCurves, StraightLinesBetweenKeysReadOnZeroToOne) {
  // A curve without keys reads as the identity, held at 0 below the range and at 1 above it.
  const engine::Curve line;
  // The keys are given out of order on purpose. At 0.25 the reading lies halfway between (0, 0)
  // and (0.5, 2), which is 1.
  const engine::Curve bump({{1, 0}, {0, 0}, {0.5f, 2}});
  struct Case {
    float t, line, bump;
  } cases[] = {{-1, 0, 0}, {0, 0, 0}, {0.25f, 0.25f, 1}, {0.5f, 0.5f, 2}, {0.75f, 0.75f, 1}, {1, 1, 0}, {3, 1, 0},
               {NAN, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(line.Evaluate(c.t), c.line) << c.t;
    EXPECT_FLOAT_EQ(bump.Evaluate(c.t), c.bump) << c.t;
  }
}

class CuttingServices : public Splits {
 protected:
  // Built from the base class's rt, which is constructed earlier and destroyed later than this
  // member.
  engine::TaskServices services{rt.runtime};
  engine::Input input;
  void SetUp() override {
    input.Attach(rt.runtime);
    Splits::SetUp();
  }
  // Stays null in tests that start no shake, so TearDown has to check it.
  zonehold::SplitManager_Tremora3d* shaker = nullptr;
  // The shake service goes while the tweens it uses are still there, as when a host ends a world.
  void TearDown() override {
    if (shaker) shaker->object().Destroy();
    // Destruction is carried out by a frame, so one has to run while the services still exist.
    rt.Step(1.0 / 60);
  }
};

TEST_F(CuttingServices, AShakeLiftsByTheCurveAndSettlesBack) {
  // The empty copy gets a collider with nothing to collide, which the physics reports.
  testing_support::ExpectLoggedError emptyCopy("PieceFood/MeshCollider3D: its mesh has no triangles");
  shaker = &scene->CreateObject("shaker").AddComponent<zonehold::SplitManager_Tremora3d>();
  SplitTarget& t = Loaf();
  Object& loaf = t.Get_GameObject();
  // A copy, because the shake moves the mesh's vertices and the resting shape is needed for
  // comparison.
  const std::vector<Vec3> base = MeshOf(loaf).vertices;
  // Centred on an edge of the loaf: its corners there get the full weight.
  shaker->NewMesh_Anim(loaf, {0.5f, 0, 0.5f}, 1.0f, 2.0f, 1.0f, engine::Curve());
  const auto& w = shaker->Weights();
  ASSERT_EQ(w.size(), base.size());
  for (size_t i = 0; i < base.size(); ++i) {
    // The weight falls linearly with horizontal distance, from 1 at the centre to 0 at radius 1.
    // The box's corners lie at 0, 1, 1 and about 1.41, so only one upright edge moves.
    const float d = std::hypot(base[i].x - 0.5f, base[i].z - 0.5f);
    EXPECT_NEAR(w[i], d >= 1 ? 0 : 1 - d, 1e-5f) << i;
  }
  float highest = 0;
  // Seventy frames outlast the shake. The peak is gathered on the way, because by the end the
  // vertices are back at rest.
  for (int f = 0; f < 70; ++f) {
    rt.Step(1.0 / 60);
    for (size_t i = 0; i < base.size(); ++i) highest = std::max(highest, MeshOf(loaf).vertices[i].y - base[i].y);
  }
  EXPECT_NEAR(highest, 2.0f, 0.05f) << "the corner at the centre rises by the whole height";
  EXPECT_EQ(MeshOf(loaf).vertices, base);
  EXPECT_EQ(loaf.GetComponent<engine::MeshCollider3D>()->Points(), base);

  // A new shake stops the one running; the column copy keeps the square around a point.
  shaker->NewMesh_Anim(loaf, {0.5f, 0, 0.5f}, 1.0f, 2.0f, 1.0f, engine::Curve());
  rt.Step(1.0 / 60);
  Object& copy = rt.runtime.Instantiate("PieceFood", nullptr, scene);
  // The corners lie 0.5 from the centre on x and z, outside a half-width of 0.2 but inside the 0.6
  // used next, which takes all 24 vertices.
  shaker->NewMesh(loaf, copy, {0, 0, 0}, 0.2f);
  EXPECT_TRUE(MeshOf(copy).vertices.empty()) << "no vertex lies strictly inside";
  shaker->NewMesh(loaf, copy, {0, 0, 0}, 0.6f);
  EXPECT_EQ(MeshOf(copy).vertices.size(), 24u);
}

TEST_F(CuttingServices, TheDebugTriggerCutsOnNAndM) {
  // The second cut's empty cap gets a collider with nothing to collide, which the physics reports.
  SplitTarget& t = Loaf();
  Object& loaf = t.Get_GameObject();
  loaf.AddComponent<zonehold::TEST111>();
  // A frame with no key down lets the trigger start and shows that it cuts nothing by itself.
  rt.Step(1.0 / 60);
  EXPECT_EQ(MeshOf(loaf).SubMeshCount(), 1);
  input.FeedKey(engine::Key::N, true);
  input.FeedKey(engine::Key::M, true);
  rt.Step(1.0 / 60);
  // Cut twice in one frame: at 0, then at 0.2 (above what is left, so the second cap is empty).
  EXPECT_EQ(MeshOf(loaf).SubMeshCount(), 3);
  for (const Vec3& v : MeshOf(loaf).vertices) EXPECT_LE(v.y, 1e-6f);
  input.FeedKey(engine::Key::N, false);
  input.FeedKey(engine::Key::M, false);
  rt.Step(1.0 / 60);
  EXPECT_EQ(MeshOf(loaf).SubMeshCount(), 3) << "held keys cut once";
}

}  // namespace
