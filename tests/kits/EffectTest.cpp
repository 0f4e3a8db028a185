// Pooled effects: a pool per table row, and each effect's timers belong to its showing.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "kits/pooled/EffectFactory.h"
#include "kits/pooled/EffectManager.h"
#include "kits/pooled/Effect_CanEat.h"
#include "kits/pooled/Effect_Pulj.h"
#include "kits/pooled/Effect_balloon.h"
#include "kits/pooled/Effect_balloonUp.h"
#include "kits/pooled/Effect_magic.h"
#include "kits/pooled/Effect_std.h"
#include "KitScene.h"
#include "support/LoggedErrors.h"

using namespace zonehold;
using engine::Vec3;
using kits_test::KitScene;

namespace {

// Gives every kind the same renderer and particle burst, so the templates differ only in the
// effect component E.
template <class E>
void Register(engine::Runtime& r, const char* name) {
  r.RegisterTemplate(name, [](engine::Object& o, const nlohmann::json&) {
    o.AddComponent<engine::MeshRenderer>();
    o.AddComponent<engine::ParticleBurst>();
    o.AddComponent<E>();
  });
}

/// A scene whose DropWater row uses template `drop` and whose Toxic row uses `toxic`.
std::unique_ptr<KitScene> Effects(std::string drop, std::string toxic) {
  return std::make_unique<KitScene>(
      [](engine::Runtime& r) {
        Register<Effect_std>(r, "std");
        Register<Effect_balloon>(r, "balloon");
        Register<Effect_balloonUp>(r, "balloonUp");
        Register<Effect_Pulj>(r, "pulj");
        Register<Effect_CanEat>(r, "canEat");
        Register<Effect_magic>(r, "magic");
      },
      [drop, toxic](engine::Scene& s) {
        // The factory holds one row per kind, and the manager is added after it. The names are
        // captured by value because the parameters are gone once this function returns.
        auto& f = s.CreateObject("Effects").AddComponent<EffectFactory>();
        f.effectSablonS = {{TypeEffect::DropWater, drop, 1}, {TypeEffect::Toxic, toxic, 1}};
        s.CreateObject("EffectManager").AddComponent<EffectManager>();
      });
}

TEST(Effects, EachKindComesFromItsOwnPoolAndAnUnknownKindGivesNone) {
  auto k = Effects("balloon", "std");
  auto& m = k->Get<EffectManager>();
  AbstractEffect* a = m.Show(TypeEffect::DropWater, {1, 2, 3});
  AbstractEffect* b = m.Show(TypeEffect::Toxic, {1, 2, 3});
  ASSERT_TRUE(a && b);
  EXPECT_NE(dynamic_cast<Effect_balloon*>(a), nullptr);
  EXPECT_NE(dynamic_cast<Effect_std*>(b), nullptr);
  // Each effect keeps a pointer to the pool it came from, which must be the pool of its own kind.
  EXPECT_EQ(a->pool, k->Get<EffectFactory>().PoolOf(TypeEffect::DropWater));
  EXPECT_EQ(b->pool, k->Get<EffectFactory>().PoolOf(TypeEffect::Toxic));
  EXPECT_EQ(a->transform().Position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(b->transform().Position(), (Vec3{1, 2, 3}));
  // No row has this kind, so there is no pool to take from.
  EXPECT_EQ(m.Show(static_cast<TypeEffect>(12), {0, 0, 0}), nullptr);
}

TEST(Effects, AMissingTemplateFailsTheSceneNamingTheManagerAndTheKind) {
  // Both expectations must be set up before the scene is built, as the errors are logged while
  // Effects runs.
  testing_support::ExpectLoggedError noTemplate("no template \"nothing\"");
  testing_support::ExpectLoggedError noFactory("component EffectManager needs PooledItem<AbstractEffect>::Factory \"DropWater\"");
  auto k = Effects("nothing", "std");
  const auto& faults = k->t.runtime.SceneFaults();
  // Two errors are logged, but the scene records one fault: the manager's missing factory, not the
  // template behind it.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("object \"EffectManager\""), std::string::npos) << faults[0];
  EXPECT_NE(faults[0].find("\"DropWater\", which no container binds"), std::string::npos) << faults[0];
  EXPECT_EQ(k->scene->container().TryResolve<IEffectManager>(), nullptr) << "a manager that cannot work is not handed out";
  // The component is still on its object, but was never brought to the created state.
  EXPECT_FALSE(k->scene->Find("EffectManager")->GetComponent<EffectManager>()->IsCreated());
}

// The first showing would end at 10 s. It is hidden at 4 s and shown again at once, so the second
// ends at 14 s. The checks fall at 10.5 s, when only a leftover timer could have hidden it, and at
// 14.1 s.
TEST(Effects, AStdEffectHiddenEarlyAndShownAgainIsNotHiddenByTheOldTimer) {
  auto k = Effects("std", "std");
  auto& m = k->Get<EffectManager>();
  AbstractEffect* e = m.Show(TypeEffect::Toxic, {0, 0, 0});
  k->Run(4);
  e->Hide();
  EXPECT_FALSE(e->IsOut());
  // Getting the same object back matters: an old timer could do harm only if its target is in use
  // again.
  EXPECT_EQ(m.Show(TypeEffect::Toxic, {0, 0, 0}), e);
  k->Run(6.5);  // past the first showing's 10 s
  EXPECT_TRUE(e->IsOut());
  k->Run(3.6);
  EXPECT_FALSE(e->IsOut()) << "its own 10 s";
}

TEST(Effects, PuljFliesTwoHundredBackAndBalloonUpRisesToTenInTwoSeconds) {
  auto k = Effects("pulj", "balloonUp");
  auto& m = k->Get<EffectManager>();
  AbstractEffect* p = m.Show(TypeEffect::DropWater, {0, 0, 0});
  AbstractEffect* b = m.Show(TypeEffect::Toxic, {0, 3, 0});
  k->Run(1);
  // 200 units in 5 s at an even speed gives 40 after the first second.
  EXPECT_NEAR(p->transform().Position().z, -40, 0.5f) << "linear";
  k->Run(1.02);
  // At 2.02 s the balloon, which started at y 3, has reached 10 and gone back to its pool. A
  // pooled effect keeps its last place, so the position can still be read.
  EXPECT_FALSE(b->IsOut());
  EXPECT_NEAR(b->transform().Position().y, 10, 0.05f);
  k->Run(3);
  EXPECT_FALSE(p->IsOut());
  // Read at 5.02 s, just after the end of the flight.
  EXPECT_NEAR(p->transform().Position().z, -200, 1e-3);

  // Hidden early, the move stops with it.
  AbstractEffect* again = m.Show(TypeEffect::DropWater, {0, 0, 0});
  k->Run(1);
  again->Hide();
  // Taken after Hide, so any later change would come from a move still running.
  float z = again->transform().Position().z;
  k->Run(1);
  EXPECT_EQ(again->transform().Position().z, z);
}

TEST(Effects, CanEatGrowsAndTurnsUntilHiddenAndMagicHidesAfterThreeRealSeconds) {
  auto k = Effects("canEat", "magic");
  auto& m = k->Get<EffectManager>();
  auto* c = dynamic_cast<Effect_CanEat*>(m.Show(TypeEffect::DropWater, {0, 0, 0}));
  c->Go_NewScale(2);
  EXPECT_EQ(c->transform().LocalScale(), (Vec3{0, 0, 0}));
  // A quarter turn is done by 0.7 s, while growth from 0 to the full scale takes 1 s and is
  // checked at 1.02 s.
  k->Run(0.7);
  EXPECT_NEAR(c->transform().LocalEulerAngles().y, 90, 1.5f);
  k->Run(0.32);
  EXPECT_NEAR(c->transform().LocalScale().x, 2, 1e-3);
  k->Run(2.8);
  EXPECT_TRUE(c->IsOut()) << "no timer of its own";
  c->Hide();
  // Scale and turn as the hide left them; a tween still running would change them in the next
  // second.
  Vec3 scale = c->transform().LocalScale();
  engine::Quat turn = c->transform().LocalRotation();
  k->Run(1);
  EXPECT_EQ(c->transform().LocalScale(), scale);
  EXPECT_EQ(c->transform().LocalRotation(), turn) << "the endless turn ended with the hide";

  auto* g = dynamic_cast<Effect_magic*>(m.Show(TypeEffect::Toxic, {0, 0, 0}));
  // With game time stopped, only a timer on real time can hide the effect: it is still out at 2.9
  // s and gone at 3.1 s.
  k->t.runtime.SetTimeScale(0);
  g->Go_NewScale(3);
  // Unlike the effect above, this one takes its full scale at once, and its particles are already
  // alive before any step.
  EXPECT_EQ(g->transform().LocalScale(), (Vec3{3, 3, 3}));
  EXPECT_GT(g->_particleSystem->AliveCount(), 0);
  k->Run(2.9);
  EXPECT_TRUE(g->IsOut());
  k->Run(0.2);
  EXPECT_FALSE(g->IsOut());
}

}  // namespace
