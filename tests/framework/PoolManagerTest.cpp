/*
 * Checks a pool that keeps ready-made copies of prototypes, sorted by kind. The scene places
 * prototypes under the object with the PoolManager, and the pool fills its free lists from their
 * kind and count. Get_element takes a copy out, making one if none is free, and DoHide or the
 * element's own timer puts it back. Every test must load its scene before it can ask the pool for
 * anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/pools/OnePoolElem.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/PoolSize.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;

namespace {

struct CountingElem : OnePoolElem {
  int inits = 0, shows = 0, hides = 0;
  void Init() override { ++inits; }
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
};

struct PoolFixture : ::testing::Test {
  testing_support::TestRuntime t;
  PoolManager* pool = nullptr;

  // Sets `pool`, which is null until then, so each test calls this first. The prototypes are added
  // after the PoolManager, and their kind and count are set only after Instantiate, so the pool
  // must read them once the whole scene recipe has run.
  void Build(std::vector<std::pair<TypePool, int>> kinds) {
    t.runtime.RegisterTemplate("Effect", [](engine::Object& root, const nlohmann::json&) {
      root.AddComponent<CountingElem>();
    });
    t.runtime.RegisterScene(1, "Pool", [kinds](engine::Scene& s) {
      engine::Object& p = s.CreateObject("Pool");
      p.AddComponent<PoolManager>();
      for (auto [kind, count] : kinds) {
        engine::Object& proto = s.runtime().Instantiate("Effect", &p);
        auto* e = proto.GetComponent<CountingElem>();
        e->_typePool = kind;
        e->_countPool = count;
      }
    });
    engine::Scene& s = t.runtime.LoadScene(1);
    pool = s.Find("Pool")->GetComponent<PoolManager>();
  }
};

}  // namespace

TEST_F(PoolFixture, PreparedCopiesAreHandedOutLastInFirstOutAndThePoolGrows) {
  Build({{TypePool::FX_StarBoom, 2}, {TypePool::arrow1, 0}});
  EXPECT_EQ(pool->FreeCount(TypePool::FX_StarBoom), 2u);
  EXPECT_EQ(pool->FreeCount(TypePool::arrow1), 0u);

  engine::Object& a = pool->Get_element(TypePool::FX_StarBoom, {1, 2, 0});
  engine::Object& b = pool->Get_element(TypePool::FX_StarBoom, {3, 4, 0});
  engine::Object& c = pool->Get_element(TypePool::FX_StarBoom, {5, 6, 0});  // grows
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_EQ(a.transform().Position(), engine::Vec3(1, 2, 0));
  // The copy made on request gets the same single Init and OnShow as a prepared one.
  EXPECT_EQ(c.GetComponent<CountingElem>()->inits, 1);
  EXPECT_EQ(c.GetComponent<CountingElem>()->shows, 1);
  pool->DoHide(b);
  EXPECT_FALSE(b.ActiveSelf());
  EXPECT_EQ(b.GetComponent<CountingElem>()->hides, 1);
  EXPECT_EQ(&pool->Get_element(TypePool::FX_StarBoom, {}), &b) << "the last handed back comes out first";
  // Counts how often this copy was given out: once at the start and once again after DoHide.
  EXPECT_EQ(pool->UseCount(b), 2u);

  engine::Object& arrow = pool->Get_element(TypePool::arrow1, {});  // count 0: made on request
  pool->DoHide(arrow);
  EXPECT_EQ(pool->FreeCount(TypePool::arrow1), 1u) << "handed-back extras stay in the pool";
}

// A count from the editor data beyond the ceiling (or below 0) is named and clamped, never honoured.
TEST_F(PoolFixture, APrototypesCountIsHeldToTheCeiling) {
  // The rows cover far above the ceiling, one above it, below 0 and exactly at it. The last is
  // allowed, so three errors are expected, not four.
  struct Case {
    TypePool kind;
    int count;
    size_t made;
  } cases[] = {{TypePool::FX_StarBoom, 2147483647, kMaxPoolCount},
               {TypePool::arrow1, kMaxPoolCount + 1, kMaxPoolCount},
               {TypePool::arrow2, -2147483647 - 1, 0},
               {TypePool::arrow1_1, kMaxPoolCount, kMaxPoolCount}};
  testing_support::ExpectLoggedError named("Pool/Effect: a pool of ");
  std::vector<std::pair<TypePool, int>> kinds;
  for (const Case& c : cases) kinds.emplace_back(c.kind, c.count);
  Build(kinds);
  for (const Case& c : cases) EXPECT_EQ(pool->FreeCount(c.kind), c.made) << c.count;
  EXPECT_EQ(named.Count(), 3u);
}

TEST_F(PoolFixture, ErrorsForUnknownKindsForeignObjectsAndDoubleHandBack) {
  Build({{TypePool::PX_attak, 1}});
  EXPECT_THROW(pool->Get_element(TypePool::PX_BigBoom, {}), std::out_of_range);
  engine::Object& stranger = t.runtime.ActiveScene()->CreateObject("Stranger");
  EXPECT_THROW(pool->DoHide(stranger), std::out_of_range);

  engine::Object& a = pool->Get_element(TypePool::PX_attak, {});
  pool->DoHide(a);
  engine::LogCapture log;
  pool->DoHide(a);
  EXPECT_TRUE(log.Contains("already free", engine::LogLevel::Warning));
  // If the free list held the copy twice, the two requests below would both get it and two users
  // would share one object.
  EXPECT_EQ(pool->FreeCount(TypePool::PX_attak), 1u) << "a second hand-back must not list the copy twice";
  engine::Object& x = pool->Get_element(TypePool::PX_attak, {});
  engine::Object& y = pool->Get_element(TypePool::PX_attak, {});
  EXPECT_NE(&x, &y);
}

// The clash is logged as an error and does not stop the scene from loading. The message gives the
// kind by its number.
TEST_F(PoolFixture, ASecondPrototypeOfOneKindIsReported) {
  testing_support::ExpectLoggedError second("a second prototype of kind 102");
  Build({{TypePool::icon_Wood, 1}, {TypePool::icon_Wood, 1}});
}

#include "engine/tasks/TaskServices.h"
#include "framework/pools/TimePoolElem.h"

TEST(TimedPoolElement, HandsItselfBackInRealTimeButNeverRobsANewUser) {
  testing_support::TestRuntime t;
  engine::TaskServices services(t.runtime);
  t.runtime.RegisterTemplate("Timed", [](engine::Object& root, const nlohmann::json&) {
    auto& e = root.AddComponent<TimePoolElem>();
    e._typePool = TypePool::PX_openCell;
    e._countPool = 1;
    e.timeHide = 1;
  });
  t.runtime.RegisterScene(1, "Pool", [](engine::Scene& s) {
    engine::Object& p = s.CreateObject("Pool");
    p.AddComponent<PoolManager>();
    s.runtime().Instantiate("Timed", &p);
  });
  engine::Scene& s = t.runtime.LoadScene(1);
  auto* pool = s.Find("Pool")->GetComponent<PoolManager>();
  t.runtime.SetTimeScale(0);  // real-time timers run through a pause

  engine::Object& a = pool->Get_element(TypePool::PX_openCell, {});
  t.Run(0.5);
  EXPECT_TRUE(a.ActiveSelf());
  t.Run(0.6);
  EXPECT_FALSE(a.ActiveSelf()) << "handed back after 1 s of real time at time scale 0";

  // Handed back early by other code and given to a new user: the first timer must not take it.
  engine::Object& b = pool->Get_element(TypePool::PX_openCell, {});
  // Counted from this hand-out, the first timer is due at 1.0 s. The copy changes hands at 0.5 s,
  // so the second is due at 1.5 s. The checks at about 1.1 s and 1.6 s fall just after each.
  t.Run(0.5);
  pool->DoHide(b);
  engine::Object& again = pool->Get_element(TypePool::PX_openCell, {});
  // The rest proves something only if the new user holds the very same copy, which
  // last-in-first-out order provides.
  ASSERT_EQ(&again, &b);
  t.Run(0.6);  // the first timer fires here
  EXPECT_TRUE(b.ActiveSelf()) << "the old timer left the new user's copy alone";
  t.Run(0.5);  // the second timer fires here
  EXPECT_FALSE(b.ActiveSelf());
}
