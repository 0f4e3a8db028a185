// Straight shots on a real pool and the manual clock.
#include <gtest/gtest.h>

#include "kits/pooled/Bullet2Factory.h"
#include "kits/pooled/Bullet2Manager.h"
#include "kits/pooled/Bullet2_std.h"
#include "KitScene.h"

using namespace zonehold;
using engine::Vec3;
using kits_test::KitScene;

namespace {

struct StraightShots : ::testing::Test {
  // The first function registers the template that the second one's factory names, so the pool has
  // something to make its shots from.
  KitScene k{[](engine::Runtime& r) {
               r.RegisterTemplate("shot2", [](engine::Object& o, const nlohmann::json&) { o.AddComponent<Bullet2_std>(); });
             },
             [](engine::Scene& s) {
               s.CreateObject("Shots").AddComponent<Bullet2Factory>().PrefabBullet2 = "shot2";
               s.CreateObject("Bullet2Manager").AddComponent<Bullet2Manager>();
             }};
  Bullet2Manager& manager() { return k.Get<Bullet2Manager>(); }
};

TEST_F(StraightShots, AThirtyUnitShotReturnsInTheFrameItComesWithinHalfAUnit) {
  // Shot hands back a more general type, and isFly is read from the concrete one below.
  auto* s = dynamic_cast<Bullet2_std*>(manager().Shot({0, 0, 0}, {30, 0, 0}));
  ASSERT_NE(s, nullptr);
  const float dt = 1.0f / 60;
  int frames = 0;
  // The limit of 200 turns a shot that never arrives into a failed frame count instead of an
  // endless loop.
  while (s->IsOut() && frames < 200) {
    float before = s->transform().Position().x;
    k.t.Step(dt);
    ++frames;
    if (s->IsOut()) {
      EXPECT_LE(30 - s->transform().Position().x, 30 - before);
      EXPECT_GE(30 - s->transform().Position().x, 0.5f - 1e-4f) << "still out only while farther than 0.5";
    }
  }
  // 0.5 a frame: 29.5 units after frame 59, where "strictly within 0.5" is a matter of rounding;
  // never later than frame 60, a second of frames.
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 60);
  // A returned shot is put back at the origin, so its position no longer tells where it landed.
  EXPECT_EQ(s->transform().Position(), (Vec3{}));
  EXPECT_FALSE(s->isFly);
  // Capturing starts after the return, so only the two late calls are judged.
  engine::LogCapture logs;
  manager().DelBullet2(s);  // arrived: forgotten, not returned again
  manager().Bullet2HitTarget(s);
  EXPECT_FALSE(logs.Contains("not out"));
  EXPECT_EQ(manager().ListActivBullet2.Size(), 0u);
}

TEST_F(StraightShots, AShotStopsWhilePausedAndOneOnItsEndPointReturnsAtOnce) {
  auto* s = manager().Shot({0, 0, 0}, {0, 0, 30});
  k.Run(0.5);
  float z = s->transform().Position().z;
  k.states->Push(*k.overlay);
  k.Run(0.5);
  EXPECT_EQ(s->transform().Position().z, z);
  k.states->Pop(*k.overlay);
  k.Run(0.1);
  EXPECT_GT(s->transform().Position().z, z);
  // The shot is still well short of 30, so it is this call and not arrival that returns it.
  manager().Bullet2HitTarget(s);
  EXPECT_FALSE(s->IsOut());

  // Start and end coincide, so there is no direction to fly in; the distance of 0 is already
  // within 0.5 and the first step returns it.
  auto* there = manager().Shot({1, 1, 1}, {1, 1, 1});
  k.t.Step();
  EXPECT_FALSE(there->IsOut());
}

}  // namespace
