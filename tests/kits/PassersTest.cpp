// Passers-by: the zones' UTC gate, runner chains, walkers and their props, the visibility rule and
// the pool's blast.
#include <gtest/gtest.h>

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tasks/Animator.h"
#include "kits/passers/Passer.h"
#include "kits/passers/PasserFactory.h"
#include "kits/passers/PasserManager.h"
#include "kits/passers/Passer_look.h"
#include "kits/passers/ZonaPasser.h"
#include "kits/passers/ZonaPasserWalk.h"
#include "kits/pooled/AbstractDead.h"
#include "kits/pooled/IDeadManager.h"
#include "KitFakes.h"
#include "KitScene.h"
#include "support/LoggedErrors.h"

using namespace zonehold;
using engine::Vec3;
using kits_test::KitScene;

namespace {

// Layer shared by the passer template and the walk zones. RunZone does not set it, so run zones
// are not on it.
constexpr int kZonaPasser = 11;

// Registers everything a passer is put together from. The passer template names the model and the
// props by string, so those names must match the ones registered here.
void Templates(engine::Runtime& r) {
  r.RegisterTemplate("model", [](engine::Object& o, const nlohmann::json&) {
    o.AddComponent<engine::MeshRenderer>().SetMesh(engine::Mesh::Box({0.5f, 1.8f, 0.5f}));
    o.AddComponent<engine::Animator>();
    o.AddComponent<Passer_look>();
    engine::Object* at = &o;
    // Each bone becomes the parent of the next, so after the loop the variable stands at
    // BN_Spine02 and both arms hang from there.
    for (const char* bone : {"BN_Hip", "BN_Spine01", "BN_Spine02"}) at = &o.scene().CreateObject(bone, at);
    for (const char* side : {"L", "R"}) {
      engine::Object* arm = at;
      // The list holds patterns and the loop variable is a fresh string each time, so replacing
      // the percent sign is local: for side L, "BN_%_Hand" becomes "BN_L_Hand". The five parts
      // form one chain per side.
      for (std::string b : {"BN_%_Shoulder", "BN_%_UpperArm", "BN_%_ForeArm", "BN_%_Hand", "ND_%_HandEnd"}) {
        b.replace(b.find('%'), 1, side);
        arm = &o.scene().CreateObject(b, arm);
      }
    }
  });
  for (const char* prop : {"sword", "spear", "axe", "shield"})
    r.RegisterTemplate(prop, [](engine::Object& o, const nlohmann::json&) {
      o.AddComponent<engine::MeshRenderer>().SetMesh(engine::Mesh::Box({0.1f, 0.1f, 0.6f}));
    });
  r.RegisterTemplate("passer", [](engine::Object& o, const nlohmann::json&) {
    o.SetTag("Passer");
    o.SetLayer(kZonaPasser);
    o.AddComponent<engine::SphereCollider3D>(0.4f).SetTrigger(true);
    auto& p = o.AddComponent<Passer>();
    // With a single entry the choice of model is fixed, so tests can rely on a model that carries
    // a Passer_look.
    p.ModelS = {"model"};
    p.PrefabBonusSword = "sword";
    p.PrefabBonusSpear = "spear";
    p.PrefabBonusAxe = "axe";
    p.PrefabBonusShit = "shield";
  });
}

struct Passers : ::testing::Test {
  // 700 * 86400 is 60480000 seconds, turned into ticks. A new zone's last sending is kLongAgo, so
  // its gate starts open by a wide margin. This member must stay above the scene: the scene's
  // set-up binds it, and members are built in the order they are declared.
  engine::ManualUtcClock utc{ZonaPasser::kLongAgo + 700 * 86400 * engine::UtcClock::kTicksPerSecond};
  KitScene k{[this](engine::Runtime& r) {
               Templates(r);
               // The zones read this clock, so the tests move wall time with AdvanceSeconds,
               // separately from the game time that Run advances.
               r.projectContainer().Bind<engine::UtcClock>(utc);
             },
             [](engine::Scene& s) {
               s.CreateObject("Deads").AddComponent<kits_test::FakeDeads>();
               s.CreateObject("Coins").AddComponent<kits_test::FakeCoins>();
               s.CreateObject("Data").AddComponent<kits_test::FakeData>();
               auto& f = s.CreateObject("PasserPool").AddComponent<PasserFactory>();
               f.PrefabPasser = "passer";
               // The blast test has 25 passers out at once, so this leaves room to spare.
               f.poolSize = 30;
               s.CreateObject("Passers").AddComponent<PasserManager>();
               s.CreateObject("Player").SetTag("PlayerZonaView");
             }};
  PasserManager& m = k.Get<PasserManager>();
  engine::Object& player = *k.scene->Find("Player");

  // Makes a zone for runners. A zone without links becomes an end zone, so the zones a link points
  // to must be made first, and a chain is built from its end backwards. The player is set by hand
  // here.
  ZonaPasser& RunZone(const std::string& name, Vec3 at, std::vector<ZonaPasser*> links) {
    engine::Object& o = k.scene->CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider3D>(Vec3{4, 2, 4}).SetTrigger(true);
    auto& z = o.AddComponent<ZonaPasser>();
    z.FriendZonaPasser.assign(links.begin(), links.end());
    z.isZonaEnd = z.FriendZonaPasser.empty();
    z.transformPlayer = &player;
    return z;
  }
  ZonaPasserWalk& WalkZone(Vec3 at) {
    engine::Object& o = k.scene->CreateObject("Walk");
    o.SetTag("ZonaPasserWalk");
    o.SetLayer(kZonaPasser);
    o.transform().SetPosition(at);
    // The scale sizes the box the walkers wander in: 6 by 2 means at most 3 from the centre in x
    // and 1 in z, the limits the walker test checks.
    o.transform().SetLocalScale({6, 1, 2});
    o.AddComponent<engine::BoxCollider3D>().SetTrigger(true);
    return o.AddComponent<ZonaPasserWalk>();
  }
  struct Chain {
    ZonaPasser &start, &mid, &end;
  };
  /// Three run zones in a row away from the player, each linked to the next, after their start.
  Chain RunChain() {
    // The zones hang at height 5 on purpose: a runner must still be placed at y 0. The player
    // waits at z -10, behind the start, so that no link is ruled out by being near the player.
    ZonaPasser& end = RunZone("End", {0, 5, 40}, {});
    ZonaPasser& mid = RunZone("Mid", {0, 5, 20}, {&end});
    ZonaPasser& start = RunZone("Start", {0, 5, 0}, {&mid});
    player.transform().SetPosition({0, 0, -10});
    // One step lets the zones start. Best_ZonaPasser is read only after this.
    k.Run(1.0 / 60);
    return {start, mid, end};
  }
  // A contact made by hand, so a test can call OnTriggerEnter itself without moving the player
  // through a collider. Only the other object is filled in.
  engine::Contact3D PlayerEnters() {
    engine::Contact3D c;
    c.otherObject = &player;
    return c;
  }
  std::vector<Passer*> Out() { return k.OutOf<Passer>("PasserPool"); }
};

TEST_F(Passers, GateOpensTwentyUtcSecondsAfterTheLastSending) {
  // Far has no links, which makes it both the destination for Zone and the end zone that must
  // ignore the player below.
  ZonaPasser& far = RunZone("Far", {30, 0, 0}, {});
  ZonaPasser& zone = RunZone("Zone", {0, 0, 0}, {&far});
  k.Run(1.0 / 60);
  // Tells an open gate by the change of LastCreatPasser rather than by counting passers, because
  // an open gate may still send nobody.
  auto send = [&] {
    int64_t before = zone.LastCreatPasser;
    zone.OnTriggerEnter(PlayerEnters());
    return zone.LastCreatPasser != before;
  };
  EXPECT_TRUE(send());  // the first ever always passes (it may still send nobody)
  k.states->Push(*k.overlay);  // a pause does not stop the wall clock
  utc.AdvanceSeconds(19);
  // A refused sending leaves LastCreatPasser alone, so the next second adds to these 19. The gate
  // then opens at exactly 20, the bound included.
  EXPECT_FALSE(send());
  utc.AdvanceSeconds(1);
  EXPECT_TRUE(send());
  // The elapsed time is now negative. The gate opens anyway; otherwise a clock set back an hour
  // would keep the zone shut for that hour.
  utc.AdvanceSeconds(-3600);  // a clock set back behind the last sending
  EXPECT_TRUE(send());
  // Other tags, and end zones, are ignored.
  engine::Contact3D other;
  other.otherObject = &far.object();
  utc.AdvanceSeconds(100);
  int64_t last = zone.LastCreatPasser;
  zone.OnTriggerEnter(other);
  far.OnTriggerEnter(PlayerEnters());
  EXPECT_EQ(zone.LastCreatPasser, last);
  EXPECT_EQ(far.LastCreatPasser, ZonaPasser::kLongAgo);
  // The same bound on the bare function, which takes both times in ticks and the wait in seconds.
  EXPECT_FALSE(PasserGateOpen(0, 19 * engine::UtcClock::kTicksPerSecond, 20));
  EXPECT_TRUE(PasserGateOpen(0, 20 * engine::UtcClock::kTicksPerSecond, 20));
}

TEST_F(Passers, RunnersChainToAnEndZoneOnTheGround) {
  auto [start, mid, end] = RunChain();
  EXPECT_EQ(start.Best_ZonaPasser.Get(), &mid);
  EXPECT_EQ(mid.Best_ZonaPasser.Get(), &end);
  auto* p = static_cast<Passer*>(m.Creat());
  p->Run(&start, &mid);
  EXPECT_EQ(p->transform().Position().y, 0);
  // The zone's box is 4 wide and centred on x 0, so a runner may start up to 2 to either side.
  EXPECT_LE(std::fabs(p->transform().Position().x), 2.0f);
  EXPECT_EQ(p->doing, Passer::Doing::run);
  int run = p->passer_animator->GetInteger(engine::Animator::StringToHash("Run"));
  EXPECT_GE(run, 1);
  EXPECT_LE(run, 6);
  bool reachedEnd = false;
  // At most 1200 steps, or 20 s of game time, so a runner that never returns fails the test
  // instead of hanging it. The target is sampled after each step because the loop ends as soon as
  // the runner is back.
  for (int i = 0; i < 60 * 20 && p->IsOut(); ++i) {
    k.Run(1.0 / 60);
    if (p->I_TO_ZonaPasser.Get() == &end) reachedEnd = true;
    EXPECT_EQ(p->transform().Position().y, 0);
  }
  EXPECT_TRUE(reachedEnd);
  EXPECT_FALSE(p->IsOut());  // back in the pool by itself, still in the manager's set
  EXPECT_TRUE(m.ListPasser.Contains(p));
  EXPECT_EQ(p->doing, Passer::Doing::stand);
  // The count shows that one return fires the trigger once. It is read again after Del, which only
  // takes the passer out of the set when it is already back.
  EXPECT_EQ(p->passer_animator->TriggerCount(engine::Animator::StringToHash("toBegin")), 1);
  m.Del(p);  // no second return
  EXPECT_FALSE(m.ListPasser.Contains(p));
  EXPECT_EQ(p->passer_animator->TriggerCount(engine::Animator::StringToHash("toBegin")), 1);
  // No linked zone away from the player: nobody is sent.
  player.transform().SetPosition(mid.transform().Position());
  size_t before = m.ListPasser.Size();
  // Its only link is the zone the player now stands in, so there is nowhere to send a runner and
  // the manager's set must not grow.
  ZonaPasser& stuck = RunZone("Stuck", {9, 0, 9}, {&mid});
  stuck.CreatPasser();
  EXPECT_EQ(m.ListPasser.Size(), before);
}

TEST_F(Passers, ARunnerWhoseZoneIsDestroyedGoesBackWithoutTouchingIt) {
  auto [start, mid, end] = RunChain();
  auto* p = static_cast<Passer*>(m.Creat());
  p->Run(&start, &mid);
  // Destroyed while the runner is on its way there. The runner has to finish on the point it was
  // given and must not read the zone on arrival.
  mid.object().Destroy();
  for (int i = 0; i < 60 * 20 && p->IsOut(); ++i) k.Run(1.0 / 60);
  EXPECT_FALSE(p->IsOut()) << "at the point it ran to, with its zone gone, it goes back";
  EXPECT_EQ(start.Get_Best_ZonaPasser(), nullptr) << "a destroyed link is no choice";
}

TEST_F(Passers, WalkersWanderInTheirBoxWithTheirProps) {
  ZonaPasserWalk& w = WalkZone({10, 0, 0});
  k.Run(1.0 / 60);
  std::vector<Passer*> walkers;
  // Shield and weapon vary between passers. Twelve are made so that the checks after the loop can
  // ask for at least one with a shield and at least one without.
  for (int i = 0; i < 12; ++i) {
    auto* p = static_cast<Passer*>(m.Creat());
    p->Walk(&w);
    walkers.push_back(p);
  }
  int shields = 0;
  for (Passer* p : walkers) {
    Vec3 at = p->transform().Position();
    EXPECT_LE(std::fabs(at.x - 10), 3.0f);
    EXPECT_LE(std::fabs(at.z), 1.0f);
    if (p->BonusShit) {
      EXPECT_TRUE(p->BonusShit->ActiveSelf());
    }
    if (p->Bonus1) {
      EXPECT_TRUE(p->Bonus1->ActiveSelf());
    }
    // The weapon kind and the weapon object must agree: not_ exactly when there is no object.
    EXPECT_EQ(p->bonus == Passer::Bonus::not_, p->Bonus1 == nullptr);
    int walk = p->passer_animator->GetInteger(engine::Animator::StringToHash("Walk"));
    int walkShit = p->passer_animator->GetInteger(engine::Animator::StringToHash("WalkShit"));
    // Exactly one of the two walk parameters is 1, chosen by the shield.
    EXPECT_EQ(walk, p->isBonusShit ? 0 : 1);
    EXPECT_EQ(walkShit, p->isBonusShit ? 1 : 0);
    shields += p->isBonusShit;
  }
  EXPECT_GT(shields, 0);
  EXPECT_LT(shields, 12);
  // Five seconds stays below the ten-second wait, so all twelve are still out when they are
  // checked.
  k.Run(5);
  for (Passer* p : walkers) {
    EXPECT_LE(std::fabs(p->transform().Position().x - 10), 3.0f);
    EXPECT_TRUE(p->isDoingWalk);
  }
  // A reused passer keeps its choices; its props hide when it goes back.
  Passer* first = walkers[0];
  float speed = first->SPEED_WALK;
  engine::Object* model = first->model;
  for (Passer* p : walkers) m.Del(p);
  if (first->BonusShit) {
    EXPECT_FALSE(first->BonusShit->ActiveSelf());
  }
  std::vector<Passer*> again;
  // Finding the first walker again counts on returned passers being handed out before ones that
  // have not been out yet, since the pool holds 30 and only 12 are taken.
  for (int i = 0; i < 12; ++i) again.push_back(static_cast<Passer*>(m.Creat()));
  EXPECT_NE(std::find(again.begin(), again.end(), first), again.end());
  EXPECT_EQ(first->SPEED_WALK, speed);
  EXPECT_EQ(first->model, model);
}

TEST_F(Passers, LeavesTenSecondsAfterLeavingViewNeverSooner) {
  ZonaPasserWalk& w = WalkZone({0, 0, 0});
  k.Run(1.0 / 60);
  auto* p = static_cast<Passer*>(m.Creat());
  p->Walk(&w);
  auto& look = *p->model->GetComponent<Passer_look>();
  // Visibility is reported by hand, with no camera involved. The wait runs from Walk, not from
  // this call: 2 + 7.9 = 9.9 s is still too early, and 0.2 s more passes the ten.
  look.OnBecameVisible();
  k.Run(2);
  look.OnBecameInvisible();  // the first wait is still running: nothing new
  k.Run(7.9);
  EXPECT_TRUE(p->IsOut());
  k.Run(0.2);  // the first wait ends while out of view
  EXPECT_FALSE(p->IsOut());

  auto* q = static_cast<Passer*>(m.Creat());
  q->Walk(&w);
  auto& qlook = *q->model->GetComponent<Passer_look>();
  qlook.OnBecameVisible();
  k.Run(10.1);  // in view when the first wait ends: stays
  EXPECT_TRUE(q->IsOut());
  qlook.OnBecameInvisible();  // t = 10.1: a new 10 s wait
  k.Run(3);
  qlook.OnBecameVisible();  // back in view before it ends
  // The wait begun at 10.1 would end at 20.1. The clock now stands at 10.1 + 3 + 7.2 = 20.3 with
  // the passer in view, so that wait ended without sending it back.
  k.Run(7.2);
  EXPECT_TRUE(q->IsOut());
  qlook.OnBecameInvisible();
  // This last wait starts at 20.3 and ends at 30.3, so the passer is still out at 30.1 and gone at
  // 30.4.
  k.Run(9.8);
  EXPECT_TRUE(q->IsOut());
  k.Run(0.3);
  EXPECT_FALSE(q->IsOut());
}

TEST_F(Passers, BlastKillsThePassersInReachOnce) {
  auto& coins = k.Get<kits_test::FakeCoins>();
  auto& data = k.Get<kits_test::FakeData>();
  auto& deads = k.Get<kits_test::FakeDeads>();
  ZonaPasserWalk& w = WalkZone({0, 0, 0});
  // Placed 40 away so that it stays out of the blast. The passers run from this zone to itself and
  // are then moved by hand to where the test needs them.
  ZonaPasser& end = RunZone("End", {40, 0, 0}, {});
  k.Run(1.0 / 60);
  // A blast with only a walk zone in reach silences it and pays nothing.
  m.BigBoom({0, 0, 5});
  EXPECT_TRUE(w.isZonaDead);
  EXPECT_TRUE(coins.showers.empty());
  // The gate would be open, as this zone has never sent anyone, so the unchanged time shows that
  // the dead flag alone stops it.
  w.OnTriggerEnter(PlayerEnters());
  EXPECT_EQ(w.LastCreatPasser, ZonaPasser::kLongAgo);

  std::vector<Passer*> three;
  for (int i = 0; i < 3; ++i) {
    auto* p = static_cast<Passer*>(m.Creat());
    p->Run(&end, &end);
    p->transform().SetPosition({float(i), 0, 3});
    three.push_back(p);
  }
  three[2]->Dispose();  // went back by itself: one body and one coin each for the others
  // Replaces the one that went back, so three are out: two of the first group and this one. It may
  // be the very object just returned.
  auto* extra = static_cast<Passer*>(m.Creat());
  extra->Run(&end, &end);
  extra->transform().SetPosition({0, 0, -3});
  k.Run(1.0 / 60);
  m.BigBoom({0, 0, 0});
  EXPECT_EQ(m.LastBoomDead(), 3);
  EXPECT_EQ(deads.thrown.size(), 3u);
  // The blast is at the origin, so the direction from it equals the position itself, for example
  // (1, 0, 3). This also fixes that the direction is passed on without being normalized.
  for (auto& [at, dir] : deads.thrown) EXPECT_EQ(dir, at);  // away from the blast
  // One shower carrying a count of 3, not three showers. The coins reach the data, and are saved
  // once, only when the shower lands.
  ASSERT_EQ(coins.showers.size(), 1u);
  EXPECT_EQ(coins.showers[0].count, 3);
  coins.Land();
  EXPECT_EQ(data.coins, 3);
  EXPECT_EQ(data.saves, 1);
  for (Passer* p : three) EXPECT_FALSE(p->IsOut());
  m.BigBoom({0, 0, 0});  // nobody left out there
  EXPECT_EQ(m.LastBoomDead(), 0);
}

TEST_F(Passers, BlastSeesTwentyColliders) {
  ZonaPasser& end = RunZone("End", {40, 0, 0}, {});
  k.Run(1.0 / 60);
  for (int i = 0; i < 25; ++i) {
    auto* p = static_cast<Passer*>(m.Creat());
    p->Run(&end, &end);
    // Fills a 5 by 5 grid with x and z from 0 to 4; index 13 lands at x 3, z 2.
    p->transform().SetPosition({float(i % 5), 0, float(i / 5)});
  }
  k.Run(1.0 / 60);
  m.BigBoom({0, 0, 0});
  EXPECT_EQ(m.LastBoomDead(), 20);
  // By squared distance the five farthest are 32, 25, 25, 20 and 20, and the next is 18. The
  // survivors are thus at least 4.47 away, within the looser bound of 4 below.
  EXPECT_EQ(Out().size(), 5u);
  // The five that were not reported are the farthest ones.
  for (Passer* p : Out()) EXPECT_GE(p->transform().Position().Length(), 4.0f);
}

TEST(PasserSetUp, NoModelsIsLoggedAndThePasserStillRuns) {
  // Declared before the scene so that it is already listening while the passers are being made.
  testing_support::ExpectLoggedError noModels("Passer: no model templates");
  KitScene k{[](engine::Runtime& r) {
               // A passer with no models, props or collider. The fixture's template has them all,
               // so this test builds a scene of its own.
               r.RegisterTemplate("bare", [](engine::Object& o, const nlohmann::json&) { o.AddComponent<Passer>(); });
             },
             [](engine::Scene& s) {
               auto& f = s.CreateObject("PasserPool").AddComponent<PasserFactory>();
               f.PrefabPasser = "bare";
               f.poolSize = 1;
               s.CreateObject("Deads").AddComponent<kits_test::FakeDeads>();
               s.CreateObject("Coins").AddComponent<kits_test::FakeCoins>();
               s.CreateObject("Data").AddComponent<kits_test::FakeData>();
               s.CreateObject("Passers").AddComponent<PasserManager>();
               engine::Object& z = s.CreateObject("End");
               z.AddComponent<engine::BoxCollider3D>(Vec3{2, 2, 2}).SetTrigger(true);
               z.AddComponent<ZonaPasser>();
             }};
  k.Run(1.0 / 60);
  auto* end = k.scene->Find("End")->GetComponent<ZonaPasser>();
  auto* p = static_cast<Passer*>(k.Get<PasserManager>().Creat());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->model, nullptr);
  // Start and destination are the same zone, so the run is short and two seconds are enough to
  // finish it.
  p->Run(end, end);
  k.Run(2);
  EXPECT_FALSE(p->IsOut());  // reached the end zone and went back
  p->Dispose();              // a second return: logged, nothing
}

}  // namespace
