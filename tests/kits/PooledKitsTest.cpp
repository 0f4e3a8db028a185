// Bodies, explosions, fires and splats on real pools and the manual clock.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "kits/pooled/Dead.h"
#include "kits/pooled/DeadFactory.h"
#include "kits/pooled/DeadManager.h"
#include "kits/pooled/FireBoomFactory.h"
#include "kits/pooled/FireBoomManager.h"
#include "kits/pooled/FireStandFactory.h"
#include "kits/pooled/FireStandManager.h"
#include "kits/pooled/Kljksa.h"
#include "kits/pooled/KljksaFactory.h"
#include "kits/pooled/KljksaManager.h"
#include "KitScene.h"
#include "support/LoggedErrors.h"

using namespace zonehold;
using engine::Vec3;
using kits_test::KitScene;

namespace {

// Registers one template per kit. Each holds the parts its component works with, and nothing is
// wired by hand, so the components have to find their particle burst, renderer or body themselves.
void Templates(engine::Runtime& r) {
  r.RegisterTemplate("boom", [](engine::Object& o, const nlohmann::json&) {
    o.AddComponent<engine::ParticleBurst>();
    o.AddComponent<FireBoom>();
  });
  r.RegisterTemplate("fire", [](engine::Object& o, const nlohmann::json&) {
    o.AddComponent<engine::ParticleBurst>();
    o.AddComponent<FireStand>();
  });
  r.RegisterTemplate("splat", [](engine::Object& o, const nlohmann::json&) {
    o.AddComponent<engine::MeshRenderer>();
    o.AddComponent<Kljksa>();
  });
  r.RegisterTemplate("body", [](engine::Object& o, const nlohmann::json&) {
    o.AddComponent<engine::Body3D>();
    o.AddComponent<engine::SphereCollider3D>();
    o.AddComponent<Dead>();
  });
}

// Puts a factory and its manager in the scene for each kit, with the factory pointing at a
// template by name. The object names matter too: OutOf looks up the explosions under "Booms".
void Kits(engine::Scene& s) {
  s.CreateObject("Vibro").AddComponent<kits_test::FakeVibro>();
  s.CreateObject("Booms").AddComponent<FireBoomFactory>().PrefabFireBoom = "boom";
  s.CreateObject("BoomManager").AddComponent<FireBoomManager>();
  s.CreateObject("Fires").AddComponent<FireStandFactory>().PrefabFireStand = "fire";
  s.CreateObject("FireManager").AddComponent<FireStandManager>();
  auto& splats = s.CreateObject("Splats").AddComponent<KljksaFactory>();
  splats.PrefabKljksa = "splat";
  // A pool of one makes the second splat the same object as the first, which the yaw test depends
  // on.
  splats.poolSize = 1;
  s.CreateObject("SplatManager").AddComponent<KljksaManager>();
  s.CreateObject("Bodies").AddComponent<DeadFactory>().PrefabDead = "body";
  s.CreateObject("DeadManager").AddComponent<DeadManager>();
}

struct PooledKits : ::testing::Test {
  // Every test gets its own scene, so pools start full and no timer carries over.
  KitScene k{Templates, Kits};
};

TEST_F(PooledKits, ASixthExplosionGrowsThePoolAndEachReturnsTwoSecondsAfterItsOwnStart) {
  auto& booms = k.Get<FireBoomManager>();
  auto& pool = *k.Get<FireBoomFactory>().BoundPool();
  EXPECT_EQ(pool.NumTotal(), 5u) << "made ahead";
  for (int i = 0; i < 3; ++i) booms.FireBoom({float(i), 0, 0});
  k.Run(1.0);
  // Three of the five made ahead are out, so the third of these finds the pool empty and makes it
  // grow to six instead of failing or taking back one in use.
  for (int i = 0; i < 3; ++i) booms.FireBoom({0, float(i), 0});
  EXPECT_EQ(pool.NumTotal(), 6u);
  EXPECT_EQ(pool.NumActive(), 6u);
  EXPECT_EQ(k.Get<kits_test::FakeVibro>().played,
            std::vector<HapticTypes>(6, HapticTypes::SoftImpact));
  // The time is now 2.05 s: the first three are past their 2 s, while the others, started at 1 s,
  // have run 1.05 s. One more second brings them to 2.05 s.
  k.Run(1.05);
  EXPECT_EQ(pool.NumActive(), 3u) << "the first three are back at 2 s";
  k.Run(1.0);
  EXPECT_EQ(pool.NumActive(), 0u);
}

TEST_F(PooledKits, AnExplosionPlaysWhileOutAndStopsWhenBack) {
  k.Get<FireBoomManager>().FireBoom({1, 2, 3});
  auto out = k.OutOf<FireBoom>("Booms");
  ASSERT_EQ(out.size(), 1u);
  FireBoom* boom = out[0];
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->transform().Position(), (Vec3{1, 2, 3}));
  EXPECT_GT(boom->_particleSystem->AliveCount(), 0);
  // Returned by hand long before its 2 s are up. The particles must vanish at once, or the next
  // use of this object would start with old ones.
  boom->Dispose();
  EXPECT_EQ(boom->_particleSystem->AliveCount(), 0);
  EXPECT_FALSE(boom->IsOut());
  k.Run(2.1);  // the dropped timer does not return it a second time
  EXPECT_EQ(k.Get<FireBoomFactory>().BoundPool()->NumActive(), 0u);
}

TEST_F(PooledKits, SplatsReturnAtFiveSecondsTheirYawAccumulatesAndAlphaStaysZero) {
  auto& splats = k.Get<KljksaManager>();
  // The arguments are position, scale and colour. The colour has three parts, and the alpha is
  // read back from the material below.
  auto* a = dynamic_cast<Kljksa*>(splats.Creat({1, 0, 1}, {2, 1, 2}, {0.5f, 0.25f, 1}));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform().LocalScale(), (Vec3{2, 1, 2}));
  engine::Color c = a->_material->GetVector("_Color");
  EXPECT_EQ(c.a, 0);
  EXPECT_FLOAT_EQ(c.b, 1);
  // Kept for comparison, because the next showing adds its turn to this one instead of starting
  // again from zero.
  float yaw1 = a->transform().EulerAngles().y;
  splats.Del(a);  // the manager keeps no set: the splat runs its time
  // Counted from Creat, not from Del: still out at 4.9 s and back by 5.1 s.
  k.Run(4.9);
  EXPECT_TRUE(a->IsOut());
  k.Run(0.2);
  EXPECT_FALSE(a->IsOut());

  auto* b = dynamic_cast<Kljksa*>(splats.Creat({0, 0, 0}, {1, 1, 1}, {1, 1, 1}));
  ASSERT_EQ(b, a) << "the pool of one hands the same splat out again";
  float yaw2 = b->transform().EulerAngles().y;
  EXPECT_NE(yaw1, yaw2);
  EXPECT_EQ(b->_material->GetVector("_Color").a, 0);
  // A third showing turns it on from where it was: only the yaw about world up changes.
  EXPECT_NEAR(b->transform().EulerAngles().x, 0, 1e-3);
}

TEST_F(PooledKits, BodiesFlyAndDelTellsOutFromBack) {
  auto& deads = k.Get<DeadManager>();
  // A zero direction has no length to divide by, so it must give a body at rest and not one with
  // broken numbers.
  auto* still = dynamic_cast<Dead*>(deads.Creat({3, 4, 5}, {0, 0, 0}));
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->transform().Position(), (Vec3{3, 4, 5}));
  EXPECT_EQ(still->_rigidbody->Velocity(), (Vec3{}));
  auto* thrown = deads.Creat({0, 0, 0}, {0, 3, 4});
  EXPECT_NEAR(dynamic_cast<Dead*>(thrown)->_rigidbody->Velocity().z, 16, 1e-4);

  // Starts only now, so it holds just the messages of the steps below. The check that "not out" is
  // absent must come before the double Dispose at the end, which logs exactly that.
  engine::LogCapture logs;
  still->Dispose();  // back by itself: Del only forgets it
  deads.Del(still);
  EXPECT_FALSE(logs.Contains("not out"));
  // Only the thrown body is left in the set, although it was the other one that had gone back by
  // itself.
  EXPECT_EQ(deads.ListDead.Size(), 1u);
  deads.Del(still);  // no longer a member
  EXPECT_TRUE(logs.Contains("does not hold"));
  auto* again = deads.Creat({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(again, still);
  // This time the body is out, so Del both forgets it and returns it to the pool.
  deads.Del(still);
  EXPECT_FALSE(again->IsOut());
  thrown->Dispose();
  thrown->Dispose();
  EXPECT_TRUE(logs.Contains("not out"));
}

TEST_F(PooledKits, FiresStayUntilTheirHolderDisposesThem) {
  IFireStand* fire = k.Get<FireStandManager>().FireStand({0, 1, 0});
  ASSERT_NE(fire, nullptr);
  // Far past the 2 s of an explosion and the 5 s of a splat, so no timer returns a fire. Whoever
  // asked for it must keep the pointer and dispose it.
  k.Run(10);
  EXPECT_EQ(k.Get<FireStandFactory>().BoundPool()->NumActive(), 1u);
  fire->Dispose();
  EXPECT_EQ(k.Get<FireStandFactory>().BoundPool()->NumActive(), 0u);
}

TEST(PooledKitsSetUp, AMissingTemplateOrANonFinitePointMakesNothing) {
  engine::LogCapture logs;
  testing_support::ExpectLoggedError noTemplate("FireBoomFactory: no template \"nothing\"");
  testing_support::ExpectLoggedError noFactory("Manager needs PooledItem<");
  // No templates are registered at all, so the explosion factory cannot make its pool. The dead
  // manager fails for another reason: its scene has no factory for it.
  KitScene k(nullptr, [](engine::Scene& s) {
    s.CreateObject("Vibro").AddComponent<kits_test::FakeVibro>();
    s.CreateObject("Booms").AddComponent<FireBoomFactory>().PrefabFireBoom = "nothing";
    s.CreateObject("BoomManager").AddComponent<FireBoomManager>();
    s.CreateObject("DeadManager").AddComponent<DeadManager>();
  });
  EXPECT_EQ(noFactory.Count(), 2u) << "the boom manager and the dead manager";
  EXPECT_EQ(k.t.runtime.SceneFaults().size(), 2u);
  // A manager that failed to set up must not be found through its interface, so users get null
  // instead of a half-made service.
  EXPECT_EQ(k.scene->container().TryResolve<IFireBoomManager>(), nullptr);
  EXPECT_EQ(k.scene->container().TryResolve<IDeadManager>(), nullptr);

  KitScene ok(Templates, Kits);
  // Drops the messages of the failed scene, so the warning checked at the end can only come from
  // the calls below.
  logs.Clear();
  float nan = std::nanf("");
  EXPECT_EQ(ok.Get<DeadManager>().Creat({nan, 0, 0}, {1, 0, 0}), nullptr);
  EXPECT_EQ(ok.Get<DeadManager>().Creat({0, 0, 0}, {0, nan, 0}), nullptr);
  // FireBoom returns nothing to test, so the refusal shows as a pool with nothing active.
  ok.Get<FireBoomManager>().FireBoom({0, 0, nan});
  EXPECT_EQ(ok.Get<FireBoomFactory>().BoundPool()->NumActive(), 0u);
  EXPECT_TRUE(logs.Contains("not a finite point", engine::LogLevel::Warning));
}

}  // namespace
