// Merge cubes and the figure registry: merges, figure hits and their coins, far stops, the hop's
// target search, and the real thing on Bullet.
#include <gtest/gtest.h>

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "kits/cubes/Cube.h"
#include "kits/cubes/CubeFactory.h"
#include "kits/cubes/CubeManager.h"
#include "kits/cubes/Figur.h"
#include "kits/cubes/FigurManager.h"
#include "KitFakes.h"
#include "KitScene.h"

using namespace zonehold;
using engine::Vec3;
using kits_test::KitScene;

namespace {

struct FarCount : IOnCubeStopFar {
  int n = 0;
  void Do() override { ++n; }
};
// Both callbacks write to one list, so a test can check their order against each other as well as
// their number.
struct CountChanges : IOnChangeCountFigur, IOnAllFigursDie {
  std::vector<std::string> seen;
  void Do(int n) override { seen.push_back(std::to_string(n)); }
  void Do() override { seen.push_back("all"); }
};

// The red channel tells the levels apart: the fixture gives level n a red of n / 4, so a cube's
// colour shows which level's material it wears.
engine::Material Level(float r) {
  engine::Material m;
  m.color = {r, 0.5f, 0.5f, 1};
  return m;
}

void CubeTemplate(engine::Runtime& r) {
  r.RegisterTemplate("cube", [](engine::Object& o, const nlohmann::json&) {
    o.SetTag("Cube");
    o.SetLayer(6);
    o.AddComponent<engine::Body3D>().SetLinearDamping(0.5f);
    o.AddComponent<engine::BoxCollider3D>(Vec3{1, 1, 1});
    o.AddComponent<engine::MeshRenderer>().SetMesh(engine::Mesh::Box({1, 1, 1}));
    // The trail sits on a child object, so it can be switched on and off without touching the
    // cube.
    o.scene().CreateObject("Trail", &o).AddComponent<engine::TrailRenderer>();
    o.AddComponent<Cube>();
  });
}

// The scene in k is built first; the references below point at components inside it and stay valid
// only as long as those do. Fakes stand in for booms, coins and data, while the cube manager, its
// pool and the figure registry are the real ones.
struct Cubes : ::testing::Test {
  KitScene k{CubeTemplate, [](engine::Scene& s) {
               s.CreateObject("Booms").AddComponent<kits_test::FakeBooms>();
               s.CreateObject("Coins").AddComponent<kits_test::FakeCoins>();
               s.CreateObject("Data").AddComponent<kits_test::FakeData>();
               s.CreateObject("Figures").AddComponent<FigurManager>();
               auto& f = s.CreateObject("CubePool").AddComponent<CubeFactory>();
               f.PrefabCube = "cube";
               f.poolSize = 4;
               // Four materials, so the valid levels are 0 to 3.
               s.CreateObject("Cubes").AddComponent<CubeManager>()._cubeConfig.LevelMaterialS = {
                   Level(0), Level(0.25f), Level(0.5f), Level(0.75f)};
             }};
  CubeManager& m = k.Get<CubeManager>();
  FigurManager& figures = k.Get<FigurManager>();
  kits_test::FakeCoins& coins = k.Get<kits_test::FakeCoins>();
  kits_test::FakeData& data = k.Get<kits_test::FakeData>();
  kits_test::FakeBooms& booms = k.Get<kits_test::FakeBooms>();

  // Goes through the manager so that the cube is in ListCube. The cast holds because the pool's
  // template carries a Cube.
  Cube& Make(int level, Vec3 at) {
    auto* c = static_cast<Cube*>(m.Creat(level));
    c->transform().SetPosition(at);
    return *c;
  }
  // The figure is in the registry as soon as its component is added, with no step needed. Its
  // level and renderer are set after that, but before its start, which runs in the next frame.
  Figur& Figure(int level, Vec3 at) {
    engine::Object& o = k.scene->CreateObject("Figur" + std::to_string(level));
    o.SetTag("Figur");
    o.SetLayer(6);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetMesh(engine::Mesh::Box({1, 1, 1}));
    auto& f = o.AddComponent<Figur>();
    f._renderer = &r;
    f.levelFigur = level;
    return f;
  }
};

// Two cubes merge only if both are in play and share a level above 0. The result is one level up,
// except that 3 + 3 wraps round to 0, and two cubes of level 0 do not merge.
TEST_F(Cubes, MergeTable) {
  struct Case {
    int a, b;
    bool playA, playB;
    int made;  // -1: no merge
  };
  const Case cases[] = {{2, 2, true, true, 3}, {3, 3, true, true, 0}, {1, 1, true, true, 2},
                        {0, 0, true, true, -1}, {2, 2, true, false, -1}, {2, 2, false, true, -1},
                        {1, 2, true, true, -1}};
  for (const Case& c : cases) {
    // Clears what the previous case left, so that the sizes below count this pair alone.
    for (AbstractCube* left : m.ListCube.Live()) m.Del(left);
    Cube& a = Make(c.a, {0, 0.5f, 0});
    Cube& b = Make(c.b, {2, 0.5f, 0});
    a.isCubePlay = c.playA;
    b.isCubePlay = c.playB;
    // Booms pile up over the cases, so the check is against the count before this contact.
    size_t booms0 = booms.at.size();
    m.CubeToGameElement(&a, &b.object());
    if (c.made < 0) {
      EXPECT_EQ(m.ListCube.Size(), 2u) << c.a << "+" << c.b;
      continue;
    }
    ASSERT_EQ(m.ListCube.Size(), 1u) << c.a << "+" << c.b;
    AbstractCube* made = m.ListCube.Live()[0];
    EXPECT_EQ(made->levelCube, c.made);
    // Halfway between (0, 0.5, 0) and (2, 0.5, 0).
    EXPECT_EQ(made->transform().Position(), (Vec3{1, 0.5f, 0}));
    // Faces along +x, the direction from a to b.
    EXPECT_NEAR(made->transform().Forward().x, 1, 1e-5);
    ASSERT_EQ(booms.at.size(), booms0 + 1);
    EXPECT_EQ(booms.at.back(), (Vec3{1, 0.5f, 0}));
    m.CubeToGameElement(&a, &b.object());  // both have left play: a second contact does nothing
    EXPECT_EQ(m.ListCube.Size(), 1u);
  }
}

TEST_F(Cubes, FigureHitPaysTwiceTheLevelWhenTheShowerEnds) {
  CountChanges seen;
  // Declared after seen and so destroyed before it: no handle outlives the observer it was added
  // with.
  ObserverHandle h1, h2;
  figures.OnChangeCountFigur().Add(h1, seen);
  figures.OnAllFigursDie().Add(h2, seen);
  Figur& three = Figure(3, {4, 0.5f, 0});
  Figur& zero = Figure(0, {-4, 0.5f, 0});
  EXPECT_EQ(figures.GetCountFigur(), 2);
  Cube& c = Make(3, {3, 0.5f, 0});
  c.isCubePlay = false;  // figures do not ask
  Make(2, {5, 0, 0});
  // Index 1 is the cube made second; c is at index 0.
  m.CubeToGameElement(m.ListCube.Live()[1], &three.object());  // level 2 on a level-3 figure: nothing
  EXPECT_EQ(figures.GetCountFigur(), 2);
  m.CubeToGameElement(&c, &three.object());
  EXPECT_EQ(figures.GetCountFigur(), 1);
  EXPECT_FALSE(m.IsLive(&c));
  ASSERT_EQ(coins.showers.size(), 1u);
  // Twice the level: 2 x 3.
  EXPECT_EQ(coins.showers[0].count, 6);
  EXPECT_EQ(data.coins, 0);  // paid when the coins arrive
  coins.Land();
  EXPECT_EQ(data.coins, 6);
  EXPECT_EQ(data.saves, 1);
  Cube& z = Make(0, {-3, 0.5f, 0});
  m.CubeToGameElement(&z, &zero.object());
  // A level-0 figure is worth 0 coins, yet its landing still saves, which is why saves reaches 2
  // while coins stays at 6.
  coins.Land();
  EXPECT_EQ(data.coins, 6);
  EXPECT_EQ(data.saves, 2);
  // Two figures arrive, one goes, then the last goes; the count of 0 is reported before "all".
  EXPECT_EQ(seen.seen, (std::vector<std::string>{"1", "2", "1", "0", "all"}));
  // One for each figure destroyed; the contact between unequal levels made none.
  EXPECT_EQ(booms.at.size(), 2u);
}

// A figure destroyed by something other than a cube leaves the registry, but neither the new count
// nor the "all" event is sent.
TEST_F(Cubes, FigureDestroyedOtherwiseLeavesQuietly) {
  CountChanges seen;
  ObserverHandle h;
  figures.OnChangeCountFigur().Add(h, seen);
  Figur& f = Figure(1, {0, 0, 5});
  f.object().Destroy();
  // One frame lets the destruction take effect.
  k.Run(1.0 / 60);
  EXPECT_EQ(figures.GetCountFigur(), 0);
  EXPECT_EQ(figures.FindByFigur({0, 0, 5}, 1), (Vec3{}));
  EXPECT_EQ(seen.seen, (std::vector<std::string>{"1"}));
}

// A stop counts as far at 6 from the origin but not at 5.9. Both searches use the zero vector to
// mean that nothing was found, so a target standing exactly at the origin cannot be told from
// none.
TEST_F(Cubes, FarStopsAndTheHopsTarget) {
  FarCount far;
  ObserverHandle h;
  m.OnCubeStopFar().Add(h, far);
  Cube& near = Make(1, {5.9f, 0, 0});
  m.CubeStop(&near);
  EXPECT_EQ(far.n, 0);
  Cube& at6 = Make(1, {0, 0, 6});
  m.CubeStop(&at6);
  EXPECT_EQ(far.n, 1);
  m.Del(&at6);
  m.CubeStop(&at6);  // no longer live
  EXPECT_EQ(far.n, 1);

  Figure(2, {10, 0, 0});
  Figure(2, {9.99f, 0, 3});
  Figure(3, {0, 0, 0});  // at the origin: as good as none
  // (9.99, 0, 3) is 9.99 away and within reach; (10, 0, 0) is about 10.44 away and is not.
  EXPECT_EQ(figures.FindByFigur({0, 0, 3}, 2), (Vec3{9.99f, 0, 3}));
  EXPECT_EQ(figures.FindByFigur({0, 0, 0}, 2), (Vec3{}));  // exactly 10 away is too far
  EXPECT_EQ(figures.FindByFigur({1, 0, 0}, 3), (Vec3{}));
  EXPECT_EQ(figures.FindByFigur({0, 0, 0}, 1), (Vec3{}));
  // No figure of its level: the nearest cube in play of its level.
  m.Del(&near);
  // No figure has level 1, and friendCube, about 3.6 away, is the one other cube of that level.
  Cube& hopper = Make(1, {0, 2, -3});
  Cube& friendCube = Make(1, {3, 0, -3});
  EXPECT_EQ(m.FindByFriendCube(&hopper), (Vec3{3, 0, -3}));
  friendCube.isCubePlay = false;
  EXPECT_EQ(m.FindByFriendCube(&hopper), (Vec3{}));
  hopper.Jump();  // neither: toward the point above the origin, and up
  // From (0, 2, -3) the origin lies straight along +z, so the sideways speed is 1 on z and 0 on x,
  // with 7 upward.
  Vec3 v = hopper._rigidbody->Velocity();
  EXPECT_NEAR(v.x, 0, 1e-5);
  EXPECT_NEAR(v.z, 1, 1e-5);
  EXPECT_NEAR(v.y, 7, 1e-5);
}

TEST_F(Cubes, ACubeFreedWithTheHolderItWasHeldUnderLeavesTheSetUntouched) {
  Cube& held = Make(2, {});
  Cube& other = Make(2, {4, 0, 0});
  engine::Object& hand = k.scene->CreateObject("Hand");
  hand.transform().SetPosition({1, 0, 0});
  // Puts the cube under the hand in the hierarchy, so destroying the hand frees the cube too
  // instead of returning it to the pool.
  held.InHold(&hand.transform());
  held.isCubePlay = true;  // a partner for the search, were it still there
  hand.Destroy();
  k.Run(1.0 / 60);  // the hand and the held cube are freed
  EXPECT_EQ(m.ListCube.Size(), 1u);
  // From here on held names a freed object, so only its address may be used. IsLive, Del and
  // CubeStop have to look the pointer up among the live cubes before reading anything through it.
  EXPECT_FALSE(m.IsLive(&held));
  EXPECT_EQ(m.FindByFriendCube(&other), (Vec3{})) << "the freed cube is no partner";
  m.Del(&held);  // nothing: it is gone
  m.CubeStop(&held);
  EXPECT_EQ(m.ListCube.Live(), (std::vector<AbstractCube*>{&other}));
  // Comes after the checks on the old pointer, since a new cube could be given the same address.
  AbstractCube* again = m.Creat(1);
  ASSERT_NE(again, nullptr) << "the pool makes another in place of the freed one";
  EXPECT_TRUE(again->IsOut());
}

TEST_F(Cubes, BadLevelsAreIgnored) {
  Cube& c = Make(2, {});
  c.SetLevelCube(9);
  c.SetLevelCube(-1);
  EXPECT_EQ(c.levelCube, 2);
  // Red 0.5 is level 2's material, so neither refused level changed the look.
  EXPECT_EQ(c._meshRenderer->material().color.r, 0.5f);
  Figur& f = Figure(7, {1, 0, 1});
  k.Run(1.0 / 60);  // its start: the level has no material, logged
  EXPECT_EQ(f._renderer->SharedMaterials().size(), 1u);
  m.Del(&c);
  m.Del(&c);  // twice: nothing
  c.Dispose();  // already back: logged, nothing
  EXPECT_TRUE(m.ListCube.Empty());
}

// Runs the real physics: contact, merge, hop and coming to rest, with no direct call to
// CubeToGameElement or CubeStop.
TEST_F(Cubes, OnBulletTwoLaunchedCubesMergeAndTheNewOneHops) {
  engine::Object& floor = k.scene->CreateObject("Floor");
  // The floor's top is at y 0, so cubes of size 1 rest on it with their centres at 0.5.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::Body3D>(engine::BodyType3D::Static);
  floor.AddComponent<engine::BoxCollider3D>(Vec3{100, 1, 100});
  Cube& a = Make(1, {-3, 0.5f, 0});
  Cube& b = Make(1, {3, 0.5f, 0});
  // GoForward launches along the cube's facing, so the two are turned towards each other.
  a.transform().SetRotation(engine::Quat::LookRotation({1, 0, 0}));
  b.transform().SetRotation(engine::Quat::LookRotation({-1, 0, 0}));
  a.GoForward();
  b.GoForward();
  EXPECT_TRUE(a._trailRenderer->object().ActiveSelf());
  float topSpeedUp = 0;
  // Looks frame by frame for up to one second and stops at the first upward speed of the merged
  // cube, before gravity has worn the hop down.
  for (int i = 0; i < 60 && topSpeedUp <= 0; ++i) {
    k.Run(1.0 / 60);
    if (m.ListCube.Size() == 1) topSpeedUp = std::max(topSpeedUp, m.ListCube.Live()[0]->object().GetComponent<engine::Body3D>()->Velocity().y);
  }
  ASSERT_EQ(m.ListCube.Size(), 1u);
  EXPECT_EQ(m.ListCube.Live()[0]->levelCube, 2);
  EXPECT_GT(topSpeedUp, 3);

  // One launched alone slides on, comes to rest far from the origin and is reported once.
  FarCount far;
  ObserverHandle h;
  m.OnCubeStopFar().Add(h, far);
  // Level 3, so it cannot merge with the level-2 cube left from above. Its x of 10 alone puts it
  // beyond the far limit wherever it stops.
  Cube& c = Make(3, {10, 0.5f, -2});
  c.transform().SetRotation(engine::Quat::LookRotation({0, 0, -1}));
  c.GoForward();
  k.Run(12);
  EXPECT_EQ(far.n, 1);
  EXPECT_LT(c.transform().Position().z, -15);
  EXPECT_FALSE(c.handle.IsAttached());
}

}  // namespace
