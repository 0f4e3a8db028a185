/*
 * Checks that the world poses a Transform reports are, bit for bit, those obtained by recomputing
 * from local values up the parents. The Fresh functions are the reference, ExpectFresh holds the
 * pose queries against them, and Tree supplies a small hierarchy with different local values on
 * each object. The tests ask for poses, change something and ask again, so an answer left over
 * from before the change shows as a difference. The last test looks at pose stamps instead, which
 * must go stale exactly when the pose of their own transform changes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "support/TestRuntime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// The world pose worked out afresh from the local values up the tree.
Mat4 FreshMatrix(const Transform& t) {
  // The parent's matrix stands on the left, so a point goes through the local matrix first. The
  // recursion groups a chain as ((root * mid) * leaf); float products rounded in another grouping
  // could differ in the last bits, which the bitwise comparison would report.
  Mat4 local = Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  return t.Parent() ? FreshMatrix(*t.Parent()) * local : local;
}
Quat FreshRotation(const Transform& t) {
  return t.Parent() ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}
Vec3 FreshScale(const Transform& t) {
  // Only scales enter this product. Rotations between the levels are left out, so under a turned,
  // unevenly scaled parent the result need not match the axis lengths of FreshMatrix.
  return t.Parent() ? Vec3::Scale(FreshScale(*t.Parent()), t.LocalScale()) : t.LocalScale();
}
Vec3 FreshPosition(const Transform& t) {
  // The local position goes through the parent's matrix instead of being read out of the
  // transform's own matrix, and a root returns its local position untouched.
  return t.Parent() ? FreshMatrix(*t.Parent()).MultiplyPoint3x4(t.LocalPosition()) : t.LocalPosition();
}

template <class T>
bool SameBits(const T& a, const T& b) {
  // Stricter than ==: 0.0f and -0.0f count as different, while a NaN equals itself if its bits
  // agree. Padding bytes would be compared too, so T should have none.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every world-pose answer of `t` is bit for bit the one worked out afresh.
void ExpectFresh(const Transform& t, const std::string& when) {
  SCOPED_TRACE(t.object().Name() + " " + when);
  EXPECT_TRUE(SameBits(t.Position(), FreshPosition(t)));
  EXPECT_TRUE(SameBits(t.Rotation(), FreshRotation(t)));
  EXPECT_TRUE(SameBits(t.LossyScale(), FreshScale(t)));
  EXPECT_TRUE(SameBits(t.LocalToWorld(), FreshMatrix(t)));
  EXPECT_TRUE(SameBits(t.WorldToLocal(), FreshMatrix(t).Inverse()));
  Vec3 p{0.3f, -1.7f, 2.5f};
  EXPECT_TRUE(SameBits(t.TransformPoint(p), FreshMatrix(t).MultiplyPoint3x4(p)));
  EXPECT_TRUE(SameBits(t.InverseTransformPoint(p), FreshMatrix(t).Inverse().MultiplyPoint3x4(p)));
}

// A tree: root > mid > leaf > tip, root > side, and a second root "other" > far.
struct Tree {
  // Members are initialised in the order they are declared: the runtime must exist before the
  // scene, the scene before its objects, and the objects before the list of pointers to them.
  TestRuntime rt;
  Scene& scene = rt.EmptyScene();
  Object& root = scene.CreateObject("root");
  Object& mid = scene.CreateObject("mid");
  Object& leaf = scene.CreateObject("leaf");
  Object& tip = scene.CreateObject("tip");
  Object& side = scene.CreateObject("side");
  Object& other = scene.CreateObject("other");
  Object& far = scene.CreateObject("far");
  std::vector<Object*> all{&root, &mid, &leaf, &tip, &side, &other, &far};

  // Parents are set first and local values afterwards, so the values below are final whatever
  // SetParent does. For mid, k is 2: position (2, -1, 0.5), Euler angles (20, 50, -30), scale
  // (1.2, 1, 0.9). Scales stay positive up to far, where k = 7 gives z = 0.65, so every matrix can
  // be inverted.
  Tree() {
    mid.transform().SetParent(&root.transform(), false);
    leaf.transform().SetParent(&mid.transform(), false);
    tip.transform().SetParent(&leaf.transform(), false);
    side.transform().SetParent(&root.transform(), false);
    far.transform().SetParent(&other.transform(), false);
    float k = 0;
    for (Object* o : all) {
      k += 1;
      o->transform().SetLocalPosition({k, -0.5f * k, 0.25f * k});
      o->transform().SetLocalRotation(Quat::Euler(10 * k, 25 * k, -15 * k));
      o->transform().SetLocalScale({1 + 0.1f * k, 1, 1 - 0.05f * k});
    }
  }
  Transform& T(Object& o) { return o.transform(); }
};

TEST(TransformPose, EveryChangeReachesTheWholeSubtreeBitForBit) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
  };
  // In the cases that re-parent, the new parent is never below the object being moved, so no
  // change makes a cycle.
  const std::vector<Case> cases = {
      {"root moves", [](Tree& t) { t.T(t.root).SetLocalPosition({4, 5, 6}); }},
      {"root turns", [](Tree& t) { t.T(t.root).SetLocalRotation(Quat::Euler(0, 0, 70)); }},
      {"root scales", [](Tree& t) { t.T(t.root).SetLocalScale({2, 0.5f, 3}); }},
      {"mid placed in world", [](Tree& t) { t.T(t.mid).SetPosition({-3, 2, 1}); }},
      {"mid turned in world", [](Tree& t) { t.T(t.mid).SetRotation(Quat::Euler(5, 6, 7)); }},
      {"leaf turned by euler", [](Tree& t) { t.T(t.leaf).SetLocalEulerAngles({0, 90, 0}); }},
      {"leaf re-parented keeping world", [](Tree& t) { t.T(t.leaf).SetParent(&t.T(t.far), true); }},
      {"leaf re-parented keeping local", [](Tree& t) { t.T(t.leaf).SetParent(&t.T(t.far), false); }},
      {"mid made a root keeping world", [](Tree& t) { t.T(t.mid).SetParent(nullptr, true); }},
      {"mid made a root keeping local", [](Tree& t) { t.T(t.mid).SetParent(nullptr, false); }},
      {"other put under tip", [](Tree& t) { t.T(t.other).SetParent(&t.T(t.tip), false); }},
      {"root moved under far", [](Tree& t) { t.T(t.root).SetParent(&t.T(t.far), true); }},
  };
  for (const Case& c : cases) {
    // Each case starts from a new tree. The pass before the change makes every transform answer
    // once; without it, no earlier answer would exist that could wrongly survive.
    Tree t;
    for (Object* o : t.all) ExpectFresh(o->transform(), std::string("before ") + c.name);
    c.change(t);
    for (Object* o : t.all) ExpectFresh(o->transform(), std::string("after ") + c.name);
    // A second change after the answers were asked again must reach them too.
    t.T(t.root).SetLocalPosition({-1, -2, -3});
    // Where mid was made a root, the move of root no longer reaches it, so mid gets a change of
    // its own for leaf and tip to follow.
    t.T(t.mid).SetLocalRotation(Quat::Euler(1, 2, 3));
    for (Object* o : t.all) ExpectFresh(o->transform(), std::string("then ") + c.name);
  }
}

TEST(TransformPose, OneKindOfAnswerAskedBelowARootStillHearsOfTheRootsChange) {
  // The child asks only its rotation (or scale, or position) of a parent that is a root; the
  // root's change must still reach it.
  const std::vector<std::function<void(const Transform&)>> asks = {
      [](const Transform& t) { (void)t.Rotation(); },
      [](const Transform& t) { (void)t.LossyScale(); },
      [](const Transform& t) { (void)t.Position(); },
      [](const Transform& t) { (void)t.PoseStamp(); },
  };
  for (size_t i = 0; i < asks.size(); ++i) {
    SCOPED_TRACE("ask " + std::to_string(i));
    // A new tree for each ask keeps the questions apart: calling ExpectFresh first would ask for
    // everything and hide a gap that belongs to one kind of answer.
    Tree t;
    asks[i](t.T(t.tip));
    t.T(t.root).SetLocalRotation(Quat::Euler(0, 0, 33));
    t.T(t.root).SetLocalScale({3, 3, 3});
    t.T(t.root).SetLocalPosition({9, 9, 9});
    ExpectFresh(t.T(t.tip), "after the root changed");
  }
}

TEST(TransformPose, ADeepChainFollowsAChangeHalfWayUp) {
  TestRuntime rt;
  Scene& scene = rt.EmptyScene();
  std::vector<Transform*> chain;
  for (int i = 0; i < 40; ++i) {
    Transform& t = scene.CreateObject("n" + std::to_string(i)).transform();
    if (!chain.empty()) t.SetParent(chain.back(), false);
    t.SetLocalPosition({0.5f, 0.1f * i, 0});
    t.SetLocalRotation(Quat::Euler(0, 0, 9));
    chain.push_back(&t);
  }
  ExpectFresh(*chain.back(), "first");
  chain[20]->SetLocalRotation(Quat::Euler(0, 0, -40));
  ExpectFresh(*chain.back(), "after a turn half way");
  ExpectFresh(*chain[19], "above the turn");
  // Nodes 30 to 39 lie below both changes, nodes 1 to 29 only below the first, and nothing is
  // asked between the two.
  chain[0]->SetLocalScale({2, 2, 2});
  chain[30]->SetLocalPosition({1, 1, 1});
  for (Transform* t : chain) ExpectFresh(*t, "after a scale at the top");
}

TEST(TransformPose, AStampChangesOnlyWithThePoseOfItsTransform) {
  Tree t;
  auto changes = [&](std::function<void()> change) {
    // The stamp is taken anew for each change, so the earlier ones, which stay in the tree, do not
    // count.
    uint64_t before = t.T(t.leaf).PoseStamp();
    change();
    return !t.T(t.leaf).PoseUnchangedSince(before);
  };
  EXPECT_FALSE(changes([] {})) << "nothing happened";
  EXPECT_FALSE(changes([&] { t.T(t.tip).SetLocalPosition({1, 1, 1}); })) << "a child moved";
  EXPECT_FALSE(changes([&] { t.T(t.side).SetLocalRotation(Quat::Euler(0, 0, 5)); })) << "a sibling of mid turned";
  EXPECT_FALSE(changes([&] { (void)t.T(t.leaf).Position(); })) << "its pose was asked";
  EXPECT_TRUE(changes([&] { t.T(t.leaf).SetLocalScale({2, 2, 2}); }));
  EXPECT_TRUE(changes([&] { t.T(t.root).SetLocalPosition({0, 0, 1}); })) << "the root moved";
  // From here on leaf hangs below other through mid, which the next check relies on.
  EXPECT_TRUE(changes([&] { t.T(t.mid).SetParent(&t.T(t.other), false); })) << "mid was re-parented";
  EXPECT_TRUE(changes([&] { t.T(t.other).SetLocalRotation(Quat::Euler(0, 0, 5)); })) << "the new root turned";
  // Two changes with no look between still leave the stamp taken before them behind.
  uint64_t before = t.T(t.leaf).PoseStamp();
  t.T(t.root).SetLocalPosition({0, 0, 2});
  t.T(t.other).SetLocalPosition({0, 0, 3});
  EXPECT_FALSE(t.T(t.leaf).PoseUnchangedSince(before));
}

}  // namespace
