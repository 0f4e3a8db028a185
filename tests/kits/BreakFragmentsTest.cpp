/*
 * Takes breakable-mesh fragments from a pooled factory and runs them in a physics scene: a piece
 * of mesh data is spawned as a fragment, shown at once or parked and shown later, stepped, and in
 * one test disposed and spawned again. The fixture supplies the pool, the pieces and the stepping.
 * A fragment has to be started, by ShowOnScane or by LazyStart and then LazyFinish_ShowOnScane,
 * before the steps say anything about its motion. The collider point calculation is checked
 * without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/MeshRenderer.h"
#include "kits/breaking/BreakMeshBuilder.h"
#include "kits/breaking/BreakObFactory.h"
#include "kits/breaking/BreakOb_goZ.h"
#include "kits/breaking/BreakOb_std.h"
#include "BreakWorld.h"
#include "support/TestRuntime.h"

namespace {

using engine::Mesh;
using engine::Object;
using engine::Quat;
using engine::Vec3;
using zonehold::AbstractBreakOb;
using zonehold::ParamBreakObFactory;
using zonehold::ParamMeshBreakOb;

using BreakFragments = break_test::BreakWorld;

TEST(BreakFragmentColliders, PointsMoveAlongTheirOwnAxisByTheShiftOverTheScale) {
  // The order is minimum x, y, z and then maximum x, y, z, so point n belongs to axis n % 3. The
  // tests below index verticesForCol the same way.
  const std::array<Vec3, 6> piece = {Vec3{-0.4f, 0, 0}, Vec3{0, -0.5f, 0}, Vec3{0, 0, -0.5f},
                                     Vec3{0.6f, 0, 0},  Vec3{0, 0.5f, 0},  Vec3{0, 0, 0.5f}};
  struct Case {
    Vec3 scale;
    float shift;
    float minX, maxX, minY;
  } cases[] = {
      {{1, 1, 1}, AbstractBreakOb::kColliderShift, -0.4f, 0.6f, -0.5f},  // the collider sits on the piece
      {{1, 1, 1}, 0.5f, 0.1f, 1.1f, 0},
      {{2, 1, 1}, 0.5f, -0.15f, 0.85f, 0},
  };
  for (const Case& c : cases) {
    // Both ends of an axis move by +shift / scale, so the points slide and keep their distance.
    // With scale 2 and shift 0.5 the step is 0.25: x goes from -0.4 to -0.15 and from 0.6 to 0.85.
    const auto p = AbstractBreakOb::ColliderPoints(piece, c.scale, c.shift);
    EXPECT_FLOAT_EQ(p[0].x, c.minX);
    EXPECT_FLOAT_EQ(p[3].x, c.maxX);
    EXPECT_FLOAT_EQ(p[1].y, c.minY);
    EXPECT_FLOAT_EQ(p[1].x, 0) << "only a point's own axis moves";
  }
}

// The two spawns differ in piece, pose, scale and materials, so a value left over from the first
// life shows up as a mismatch in the second.
TEST_F(BreakFragments, ASpawnWritesThePieceAndAReusedFragmentShowsOnlyTheNewOne) {
  AbstractBreakOb::Factory& f = Pool();
  ParamMeshBreakOb first = Pieces()[0];
  engine::Material red;
  red.color = engine::Color{1, 0, 0, 1};
  const Quat turn = Quat::Euler({0, 90, 0});
  AbstractBreakOb& a = f.Create(ParamBreakObFactory(first, {1, 2, 3}, turn, {2, 2, 2}, {red}));
  EXPECT_EQ(a.Renderer()->GetMesh()->vertices, first.newVertices);
  EXPECT_EQ(a.Renderer()->GetMesh()->triangles, first.newTriangles);
  EXPECT_EQ(a.Renderer()->GetMesh()->subMeshes, first.newSubMesh);
  EXPECT_EQ(a.Renderer()->GetMesh()->normals.size(), first.newVertices.size());
  EXPECT_EQ(a.Renderer()->SharedMaterials().size(), 1u);
  EXPECT_EQ(a.transform().LocalScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(a.Body()->transform().LocalPosition(), first.offsetCenter);
  ASSERT_EQ(a.Collider()->Points().size(), 6u);
  // Exact equality at scale 2: the default collider shift leaves the extremes where the piece has
  // them.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(a.Collider()->Points()[i], first.verticesForCol[i]);
  EXPECT_TRUE(a.Collider()->Convex());

  a.ShowOnScane();
  // The steps give the body time to move, so the pose checks after the reuse have something to
  // reset.
  Steps(30);
  a.Dispose();
  // The reference stays usable after Dispose because the object is kept for reuse. Its mesh is
  // emptied at once, not at the next spawn.
  EXPECT_FALSE(a.Spawned());
  EXPECT_TRUE(a.Renderer()->GetMesh()->vertices.empty());

  ParamMeshBreakOb second = Pieces().back();
  AbstractBreakOb& b = f.Create(ParamBreakObFactory(second, {0, 1, 0}, Quat::Identity(), {1, 1, 1}, {}));
  EXPECT_EQ(&b, &a) << "the waiting fragment comes out again";
  EXPECT_EQ(b.Renderer()->GetMesh()->vertices, second.newVertices);
  EXPECT_TRUE(b.Renderer()->SharedMaterials().empty());
  EXPECT_EQ(b.transform().LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(b.Body()->transform().LocalPosition(), second.offsetCenter);
  EXPECT_EQ(b.Body()->transform().LocalRotation(), Quat::Identity()) << "not turned by its former life";
  EXPECT_EQ(b.Collider()->Points()[3], second.verticesForCol[3]);
}

TEST_F(BreakFragments, ABrokenBoxComesToRestAndParkedPiecesWaitUntilTheFinish) {
  AbstractBreakOb::Factory& f = Pool();
  std::vector<AbstractBreakOb*> shown, parked;
  int i = 0;
  for (const ParamMeshBreakOb& p : Pieces()) {
    const Vec3 at{0, 2, 0};
    AbstractBreakOb& frag = f.Create(ParamBreakObFactory(p, at, Quat::Identity(), {1, 1, 1}, {}));
    // Even pieces are shown and odd ones parked, so two parked pieces need at least four in all.
    // With none parked, the second half would pass without checking anything.
    if (i++ % 2 == 0) {
      frag.ShowOnScane();
      shown.push_back(&frag);
    } else {
      frag.LazyStart();
      parked.push_back(&frag);
    }
  }
  ASSERT_GE(parked.size(), 2u);
  Steps(400);
  for (AbstractBreakOb* s : shown) {
    const Vec3 v = s->Body()->Velocity();
    EXPECT_LT(std::sqrt(Vec3::Dot(v, v)), 0.1f) << s->Path();
    const float y = s->Body()->transform().Position().y;
    EXPECT_GT(y, -0.05f);
    EXPECT_LT(y, 1.5f);
  }
  for (AbstractBreakOb* p : parked) {
    // Parking holds a piece at y -1000, and being kinematic keeps gravity from moving it during
    // the 400 steps. The finish has to undo both, or the height check below fails.
    EXPECT_FLOAT_EQ(p->transform().Position().y, -1000);
    EXPECT_TRUE(p->Body()->IsKinematic());
    p->LazyFinish_ShowOnScane();
  }
  Steps(400);
  for (AbstractBreakOb* p : parked) {
    const float y = p->Body()->transform().Position().y;
    EXPECT_GT(y, -0.05f) << p->Path();
    EXPECT_LT(y, 1.5f);
  }
}

TEST_F(BreakFragments, APushedFragmentFliesAlongZOnlyWhenShownAtOnce) {
  AbstractBreakOb::Factory& f = Pool("BreakOb_goZ");
  const ParamMeshBreakOb piece = Pieces()[0];
  AbstractBreakOb& now = f.Create(ParamBreakObFactory(piece, {0, 3, 0}, Quat::Identity(), {1, 1, 1}, {}));
  // Five units apart in x, which keeps the pushed fragment out of the other one's way.
  AbstractBreakOb& later = f.Create(ParamBreakObFactory(piece, {5, 3, 0}, Quat::Identity(), {1, 1, 1}, {}));
  now.ShowOnScane();
  later.LazyStart();
  Steps(2);
  later.LazyFinish_ShowOnScane();
  Steps(2);
  EXPECT_GT(now.Body()->Velocity().z, 10);
  EXPECT_NEAR(later.Body()->Velocity().z, 0, 0.01f);
  // Gravity has acted for two steps, so a downward speed proves that the body is live and that its
  // missing z speed is not just the stillness of a parked piece.
  EXPECT_LT(later.Body()->Velocity().y, 0);
}

}  // namespace

namespace {

TEST_F(BreakFragments, APieceWhoseExtremesMakeNoSolidTakesTheHullOfItsVertices) {
  // A tetrahedron whose extremes share two corners: the octahedron over them is a line.
  ParamMeshBreakOb hand;
  const Vec3 p0{-0.3f, -0.3f, -0.3f}, p1{0.3f, 0.3f, 0.3f};
  hand.newVertices = {p0, {0.3f, -0.3f, -0.3f}, {-0.3f, 0.3f, -0.3f}, p1};
  hand.newTriangles = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  hand.newSubMesh = {{0, 12}};
  hand.newUV1.resize(4);
  // The three minima all fall on p0 and the three maxima on p1, so the six points span no volume.
  // The spawn then gives the collider the four vertices instead.
  hand.verticesForCol = {p0, p0, p0, p1, p1, p1};
  auto piece = std::optional<ParamMeshBreakOb>(hand);
  ASSERT_FALSE(AbstractBreakOb::Solid(piece->verticesForCol));
  AbstractBreakOb& a = Pool().Create(ParamBreakObFactory(*piece, {0, 2, 0}, Quat::Identity(), {1, 1, 1}, {}));
  EXPECT_EQ(a.Collider()->Points(), piece->newVertices);
  a.ShowOnScane();
  Steps(300);
  EXPECT_GT(a.Body()->transform().Position().y, -0.5f) << "it lies on the ground, not under it";
}

}  // namespace
