// Steered shots: the reaction table, and flights on the real 3D world.
#include <gtest/gtest.h>

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "kits/pooled/BulletFactory.h"
#include "kits/pooled/BulletManager.h"
#include "kits/pooled/Bullet_granatomet.h"
#include "kits/pooled/Bullet_moreMat.h"
#include "kits/pooled/Bullet_moreMat_iskra.h"
#include "kits/pooled/Bullet_oneMat.h"
#include "kits/pooled/Bullet_strela.h"
#include "kits/pooled/IFireBoomManager.h"
#include "kits/pooled/TargetBullet.h"
#include "kits/pooled/TargetBullet_fly.h"
#include "KitScene.h"

using namespace zonehold;
using engine::Vec3;
using W = WhereTargetBullet;
using kits_test::KitScene;

namespace {

// Stands in for the explosion manager and only notes where each explosion was asked for. The size
// of the list is the number of explosions, and its last entry is the latest.
struct FakeBooms : AbstractService<IFireBoomManager>, IFireBoomManager {
  std::vector<Vec3> at;
  void FireBoom(Vec3 pos) override { at.push_back(pos); }
};

/// A target that remembers what it was told.
struct RecordingTarget : TargetBullet {
  std::vector<Vec3> told;
  // Does nothing but record, so the number of entries is how often the target was told of a hit.
  void BulletGoal(Vec3 posBullet, AbstractBullet&) override { told.push_back(posBullet); }
};

enum class Kind { Grenade, MoreMat, Iskra, OneMat, Arrow };

void ShotTemplates(engine::Runtime& r) {
  // The parts all five shots share. The templates capture it by value because they are called
  // after this function has returned.
  auto body = [](engine::Object& o, float radius, bool trigger) {
    o.AddComponent<engine::Body3D>();
    auto& c = o.AddComponent<engine::SphereCollider3D>(radius);
    c.SetTrigger(trigger);
    // Blue has no red in it, so whitening shows as red going from 0 to 1, and a returned shot can
    // be checked for its old colour.
    o.AddComponent<engine::MeshRenderer>().Materials().front().color = engine::Color{0, 0, 1, 1};
  };
  r.RegisterTemplate("grenade", [body](engine::Object& o, const nlohmann::json&) {
    body(o, 0.1f, false);
    o.AddComponent<Bullet_granatomet>();
  });
  r.RegisterTemplate("moreMat", [body](engine::Object& o, const nlohmann::json&) {
    body(o, 0.1f, false);
    o.AddComponent<Bullet_moreMat>();
  });
  r.RegisterTemplate("iskra", [body](engine::Object& o, const nlohmann::json&) {
    body(o, 0.1f, false);
    o.AddComponent<engine::ParticleBurst>();
    // This shot is given its renderer list by hand, unlike moreMat, which fills the same list by
    // itself.
    o.AddComponent<Bullet_moreMat_iskra>()._rendererS = {o.GetComponent<engine::MeshRenderer>()};
  });
  r.RegisterTemplate("oneMat", [body](engine::Object& o, const nlohmann::json&) {
    body(o, 0.1f, false);
    o.AddComponent<Bullet_oneMat>();
  });
  r.RegisterTemplate("arrow", [body](engine::Object& o, const nlohmann::json&) {
    // Only the arrow is a trigger, so it can pass through things; the other shots are solid.
    body(o, 0.1f, true);
    engine::Object& tip = o.scene().CreateObject("Tip", &o);
    // The tip is half a unit ahead of the arrow's centre. The table test expects an arrow's
    // explosion there, not at the centre.
    tip.transform().SetLocalPosition({0, 0, 0.5f});
    engine::Object& look = o.scene().CreateObject("Look", &o);
    auto& a = o.AddComponent<Bullet_strela>();
    a.pointFire = &tip.transform();
    a.visual = &look.transform();
    a._renderer = o.GetComponent<engine::MeshRenderer>();
  });
}

const char* TemplateOf(Kind k) {
  switch (k) {
    case Kind::Grenade: return "grenade";
    case Kind::MoreMat: return "moreMat";
    case Kind::Iskra: return "iskra";
    case Kind::OneMat: return "oneMat";
    case Kind::Arrow: return "arrow";
  }
  // The switch has no default, so a compiler can warn when a new kind is left out. This line only
  // gives the function a value on every path.
  return "";
}

// One scene holds one kind of shot, since the factory has a single template. The extra builder is
// optional and runs last, when the explosions, the pool and the manager are already there. Both
// arguments are captured by value.
std::unique_ptr<KitScene> ShotScene(Kind kind, std::function<void(engine::Scene&)> more = nullptr) {
  return std::make_unique<KitScene>(ShotTemplates, [kind, more](engine::Scene& s) {
    s.CreateObject("Booms").AddComponent<FakeBooms>();
    s.CreateObject("Shots").AddComponent<BulletFactory>().PrefabBullet = TemplateOf(kind);
    s.CreateObject("BulletManager").AddComponent<BulletManager>();
    if (more) more(s);
  });
}

// What a hit does: returned to the pool, exploded, started whitening, stuck (an arrow), told.
struct Outcome {
  bool returned, exploded, whitens, stuck, told;
  // Comparing all five flags at once means a failed check prints the whole result through the
  // operator below, not only the flag that differs.
  bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Outcome& x) {
  return o << "{returned " << x.returned << ", exploded " << x.exploded << ", whitens " << x.whitens << ", stuck "
           << x.stuck << ", told " << x.told << "}";
}

// The expected reactions, written separately from the shots' own code. The order of the tests
// matters: needDel is handled before enemies, and activity before both. On a wall, for example, an
// active grenade explodes and returns, a moreMat stays out and whitens, and an arrow sticks and
// whitens.
Outcome Expected(Kind kind, W w, bool active) {
  const Outcome none{false, false, false, false, false};
  bool enemy = IsEnemyOrObject(w);
  if (kind == Kind::Arrow) {
    // An inactive arrow ignores everything, needDel included. The other shots differ here: when
    // inactive they still return on needDel, though the target is not told.
    if (!active || w == W::ignor) return none;
    if (w == W::needDel) return {true, false, false, false, true};
    // The one exploding case in which the arrow goes back to the pool instead of staying stuck.
    if (w == W::objectStaticDie) return {true, true, false, false, true};
    if (enemy) return {false, true, false, true, true};
    return {false, false, true, true, true};  // stopped where it hit, whitening
  }
  if (!active) return {w == W::needDel, false, false, false, false};
  if (w == W::needDel) return {true, false, false, false, true};
  // The grenade explodes on whatever it meets, even a wall or an object with no target component.
  if (kind == Kind::Grenade || enemy) return {true, true, false, false, true};
  return {false, false, true, false, true};
}

TEST(Projectiles, OrderByTargetKindShotKindAndActivity) {
  // Written out by hand: a new target kind is only covered once it is added here. With five shot
  // kinds and two activity states this makes 100 cases.
  const W kinds[] = {W::not_, W::needDel, W::wall, W::enemyStaticElive, W::enemyStaticDie, W::enemyDinamicElive,
                     W::enemyDinamicDie, W::objectStaticElive, W::objectStaticDie, W::ignor};
  for (Kind kind : {Kind::Grenade, Kind::MoreMat, Kind::Iskra, Kind::OneMat, Kind::Arrow}) {
    auto k = ShotScene(kind);
    auto& bullets = k->Get<BulletManager>();
    auto& booms = k->Get<FakeBooms>();
    int n = 0;
    for (W w : kinds) {
      for (bool active : {true, false}) {
        SCOPED_TRACE(std::string(TemplateOf(kind)) + " on kind " + std::to_string(int(w)) + (active ? " active" : " inactive"));
        engine::Object* target = nullptr;
        RecordingTarget* rec = nullptr;
        // The kind not_ is played by an object with no target component at all, so there is nobody
        // to record a hit.
        if (w != W::not_) {
          target = &k->scene->CreateObject("Target");
          rec = &target->AddComponent<RecordingTarget>();
          rec->whereTargetBullet = w;
        } else {
          target = &k->scene->CreateObject("Plain");
        }
        // Every case gets its own height, 10 for the first and 200 for the twentieth, which keeps
        // it apart from shots and targets left over from earlier ones. No time passes in this
        // test; hits are handed straight to the manager.
        ++n;
        auto* shot = dynamic_cast<SteeredBullet*>(bullets.Shot({0, 10.f * n, 0}, {20, 10.f * n, 0}, nullptr));
        ASSERT_NE(shot, nullptr);
        shot->isActiv = active;
        // Read before the hit, because a returned shot is reset to the origin and its point would
        // be lost.
        Vec3 before = shot->GetPos();
        size_t boomsBefore = booms.at.size();
        bullets.BulletHitTarget(*shot, target);
        // The list of explosions is shared by all cases in the scene, so growth is what counts. A
        // kinematic body means stuck only while the shot is out.
        Outcome got{!shot->IsOut(), booms.at.size() > boomsBefore, shot->isProcesSetColor,
                    shot->IsOut() && shot->_rigidbody->IsKinematic(), rec && !rec->told.empty()};
        Outcome want = Expected(kind, w, active);
        want.told = want.told && w != W::not_;  // nothing to tell without a target component
        EXPECT_EQ(got, want);
        if (got.exploded) {
          EXPECT_EQ(booms.at.back(), before) << "at the shot, the arrow at its tip";
        }
        if (got.told) {
          EXPECT_EQ(rec->told.front(), before) << "the point from before the shot reacted";
        }
        if (got.returned) {
          EXPECT_EQ(shot->transform().Position(), (Vec3{})) << "reset on return";
          bullets.BulletHitTarget(*shot, target);  // no longer fired: ignored
          EXPECT_FALSE(shot->IsOut());
        }
      }
    }
  }
}

TEST(Projectiles, WhiteningTakesOneAndAHalfSecondsThenTheShotIsInertUntilANeedDel) {
  auto k = ShotScene(Kind::MoreMat);
  auto& bullets = k->Get<BulletManager>();
  engine::Object& wall = k->scene->CreateObject("Wall");
  wall.AddComponent<TargetBullet>().whereTargetBullet = W::wall;
  engine::Object& enemy = k->scene->CreateObject("Enemy");
  enemy.AddComponent<TargetBullet>().whereTargetBullet = W::enemyStaticElive;
  engine::Object& floor = k->scene->CreateObject("Floor");
  floor.AddComponent<TargetBullet>().whereTargetBullet = W::needDel;
  // The targets have no colliders, and without gravity the shot just flies on, so the only hits
  // are the ones the test hands in.
  k->physics->SetGravity({});

  auto* a = dynamic_cast<Bullet_moreMat*>(bullets.Shot({0, 50, 0}, {0, 60, 0}, nullptr));
  // The reference is kept past the shot's return to see the colour restored on the same material.
  engine::Material& m = a->_rendererS.front()->Materials().front();
  bullets.BulletHitTarget(*a, &wall);
  k->Run(0.75);
  bullets.BulletHitTarget(*a, &wall);  // a second wall changes nothing
  // 0.75 + 0.8 = 1.55 s since the first wall, just past the 1.5 s. Had the second wall restarted
  // the whitening, only 0.8 s would have run and the shot would still be active.
  k->Run(0.8);
  EXPECT_FALSE(a->isActiv);
  EXPECT_NEAR(m.color.r, 1, 1e-4);
  bullets.BulletHitTarget(*a, &enemy);
  EXPECT_TRUE(a->IsOut()) << "inert: an enemy does nothing";
  bullets.BulletHitTarget(*a, &floor);
  EXPECT_FALSE(a->IsOut());
  EXPECT_EQ(m.color, (engine::Color{0, 0, 1, 1})) << "its colour back";

  auto* b = dynamic_cast<Bullet_moreMat*>(bullets.Shot({0, 50, 0}, {0, 60, 0}, nullptr));
  bullets.BulletHitTarget(*b, &wall);
  // Only 1 s of the 1.5 s, so the shot is still active. The explosion count read next also proves
  // that the inert shot above made none.
  k->Run(1.0);
  EXPECT_EQ(k->Get<FakeBooms>().at.size(), 0u);
  bullets.BulletHitTarget(*b, &enemy);  // still active while whitening: it explodes
  EXPECT_EQ(k->Get<FakeBooms>().at.size(), 1u);
  EXPECT_FALSE(b->IsOut());
}

TEST(ProjectilesInFlight, AShotWithoutOffsetFliesStraightAndFallsWithinHalfAUnit) {
  auto k = ShotScene(Kind::OneMat);
  auto* s = dynamic_cast<SteeredBullet*>(k->Get<BulletManager>().Shot({0, 5, 0}, {10, 5, 0}, nullptr));
  // Five units in half a second is a speed of 10, so the target would be reached after one second.
  // The height stays at 5 because gravity has no effect while the shot is steered.
  k->Run(0.5);
  EXPECT_NEAR(s->transform().Position().y, 5, 1e-3);
  EXPECT_NEAR(s->transform().Position().x, 5, 0.3f);
  EXPECT_TRUE(s->isNeedVelosity);
  k->Run(0.5);
  // Steering stops within half a unit of the target, at about x 9.5, and from there gravity takes
  // over. The 0.2 below allows for the size of a step.
  EXPECT_FALSE(s->isNeedVelosity);
  EXPECT_GT(s->transform().Position().x, 9.5f - 0.2f);
  EXPECT_TRUE(s->_rigidbody->UseGravity());
  k->Run(0.5);
  EXPECT_LT(s->transform().Position().y, 5) << "falling";
}

TEST(ProjectilesInFlight, AShotFreedWithItsParentLeavesTheSetAndItsLateDelIsIgnored) {
  auto k = ShotScene(Kind::Grenade);
  auto& bullets = k->Get<BulletManager>();
  engine::Object& gun = k->scene->CreateObject("Gun");
  // The last argument makes the gun the shot's parent, so destroying the gun takes the shot with
  // it.
  AbstractBullet* shot = bullets.Shot({0, 5, 0}, {20, 5, 0}, &gun.transform());
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->transform().Parent(), &gun.transform());
  gun.Destroy();
  k->Run(1.0 / 60);  // the gun and the shot under it are freed
  // From here on the pointer is just an address and must not be read. The set has already dropped
  // the shot, so DelBullet finds nothing under that address.
  EXPECT_EQ(bullets.ListActivBullet.Size(), 0u);
  bullets.DelBullet(shot);  // nothing: it is gone
  EXPECT_NE(bullets.Shot({0, 5, 0}, {20, 5, 0}, nullptr), nullptr) << "the pool makes another";
  EXPECT_EQ(bullets.ListActivBullet.Size(), 1u);
}

TEST(ProjectilesInFlight, AGrenadeAmongThreeTargetsTellsEachOnce) {
  // Declared before the scene because the builder fills it by reference while the scene is being
  // made.
  std::vector<RecordingTarget*> targets;
  auto k = ShotScene(Kind::Grenade, [&](engine::Scene& s) {
    for (int i = 0; i < 3; ++i) {
      engine::Object& t = s.CreateObject("T" + std::to_string(i));
      // The targets sit at heights -0.3, 0 and 0.3. Their boxes reach 0.1 up and down and so does
      // the grenade, so on its straight path it touches only the middle one; the outer two can
      // only be told by the explosion.
      t.transform().SetPosition({5, 0.3f * float(i - 1), 0});
      t.AddComponent<engine::Body3D>(engine::BodyType3D::Static);
      t.AddComponent<engine::BoxCollider3D>(Vec3{0.2f, 0.2f, 0.2f});
      if (i == 1) {  // a target with a second collider on a child
        engine::Object& c = s.CreateObject("Part", &t);
        // Sits against the side of its parent's box. Both colliders belong to one target, which
        // must still be told once.
        c.transform().SetLocalPosition({0, 0, 0.15f});
        c.AddComponent<engine::BoxCollider3D>(Vec3{0.1f, 0.1f, 0.1f});
      }
      auto& r = t.AddComponent<RecordingTarget>();
      r.whereTargetBullet = W::enemyStaticElive;
      targets.push_back(&r);
    }
  });
  k->physics->SetGravity({});
  auto* g = k->Get<BulletManager>().Shot({0, 0, 0}, {10, 0, 0}, nullptr);
  k->Run(1.0);
  EXPECT_FALSE(g->IsOut());
  EXPECT_EQ(k->Get<FakeBooms>().at.size(), 1u);
  for (auto* t : targets) EXPECT_EQ(t->told.size(), 1u) << t->object().Name();
}

TEST(ProjectilesInFlight, AnArrowPassesAnIgnorPanelAndSticksInAnEnemy) {
  auto k = ShotScene(Kind::Arrow, [](engine::Scene& s) {
    auto panel = [&s](const char* name, float x, W w) {
      engine::Object& p = s.CreateObject(name);
      p.transform().SetPosition({x, 0, 0});
      p.AddComponent<engine::Body3D>(engine::BodyType3D::Static);
      p.AddComponent<engine::BoxCollider3D>(Vec3{0.2f, 2, 2});
      p.AddComponent<TargetBullet>().whereTargetBullet = w;
    };
    panel("Panel", 3, W::ignor);
    panel("Enemy", 6, W::enemyDinamicElive);
  });
  auto* a = dynamic_cast<Bullet_strela*>(k->Get<BulletManager>().Shot({0, 0, 0}, {20, 0, 0}, nullptr));
  // Long enough to pass the panel at x 3 but not to reach the enemy, whose near face is at x 5.9.
  // A panel of kind ignor must leave the arrow active.
  k->Run(0.45);
  EXPECT_GT(a->transform().Position().x, 3.5f) << "through the panel";
  EXPECT_TRUE(a->isActiv);
  k->Run(0.5);
  EXPECT_FALSE(a->isActiv);
  EXPECT_TRUE(a->_rigidbody->IsKinematic());
  // Sticking also shifts the visual child by a fixed offset, while the arrow itself keeps the
  // place where it stopped.
  EXPECT_EQ(a->visual->LocalPosition(), Bullet_strela::kStuckOffset);
  ASSERT_EQ(k->Get<FakeBooms>().at.size(), 1u);
  // Remembered so that another half second can show that neither gravity nor steering moves a
  // stuck arrow.
  float x = a->transform().Position().x;
  EXPECT_LT(x, 6);
  k->Run(0.5);
  EXPECT_NEAR(a->transform().Position().x, x, 1e-4) << "stays stuck";
  EXPECT_TRUE(a->IsOut());
}

TEST(ProjectilesInFlight, ACrateHitFromTheLeftMovesRight) {
  auto k = ShotScene(Kind::MoreMat, [](engine::Scene& s) {
    engine::Object& crate = s.CreateObject("Crate");
    crate.transform().SetPosition({5, 0, 0});
    // The crate starts kinematic, so nothing can push it. The hit has to make it dynamic first,
    // and only then can it take on speed.
    crate.AddComponent<engine::Body3D>(engine::BodyType3D::Kinematic);
    crate.AddComponent<engine::BoxCollider3D>();
    crate.AddComponent<TargetBullet_fly>().whereTargetBullet = W::objectStaticElive;
  });
  k->physics->SetGravity({});
  k->Get<BulletManager>().Shot({0, 0, 0}, {10, 0, 0}, nullptr);
  k->Run(1.0);
  auto* crate = k->scene->Find("Crate")->GetComponent<engine::Body3D>();
  EXPECT_FALSE(crate->IsKinematic());
  // The shot comes from the left, so the push must point to positive x, away from the side that
  // was hit.
  EXPECT_GT(crate->Velocity().x, 1);
  EXPECT_GT(crate->transform().Position().x, 5);
}

}  // namespace
