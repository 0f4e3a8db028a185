// Memory pools: made ahead and inactive, spawned active with their hook, taken back once.
#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/core/MemoryPool.h"
#include "engine/core/OwnedWork.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

std::vector<std::string>* gLog = nullptr;
void Note(std::string s) {
  if (gLog) gLog->push_back(std::move(s));
}

// Holds its pool only while it is out: OnSpawned sets the pointer and OnDespawned clears it.
struct Shot : Component {
  using Pool = MemoryPool<Shot, int>;
  Pool* pool = nullptr;
  int power = 0;
  bool enabledAtSpawn = false;
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnSpawned(int p, Pool& from) {
    // Read inside the hook, since a later look could not tell whether activation came before or
    // after it.
    enabledAtSpawn = IsActiveAndEnabled();
    power = p;
    pool = &from;
    Note("spawned " + std::to_string(p));
  }
  void OnDespawned() {
    pool = nullptr;
    Note("despawned");
  }
};

struct ShotFactory : PlaceholderFactory<Shot, int> {};

struct Work : IOwnedWork {
  std::vector<HandleId> stopped;
  void StopOwnedBy(HandleId id) override {
    stopped.push_back(id);
    // Keeps every id but notes "stop" once for a run of calls, so stopping three ids shows as a
    // single entry in the ordered log.
    if (gLog && (gLog->empty() || gLog->back() != "stop")) Note("stop");
  }
};

class Pools : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  testing_support::TestRuntime rt;
  Work work;
  Scene* scene = nullptr;
  Object* installer = nullptr;

  void SetUp() override {
    gLog = &log;
    rt.runtime.projectContainer().Bind<IOwnedWork>(work);
    // One instance is three things that can own work: the root, its Shot and the trail child.
    rt.runtime.RegisterTemplate("shot", [](Object& root, const nlohmann::json&) {
      root.scene().CreateObject("trail", &root);
      root.AddComponent<Shot>();
    });
    scene = &rt.EmptyScene();
    installer = &scene->CreateObject("installer");
  }
  void TearDown() override {
    // work is declared after rt and so is destroyed before it; unbinding here keeps the container
    // from holding a service that is gone.
    rt.runtime.projectContainer().Unbind<IOwnedWork>(work);
    gLog = nullptr;
  }
};

TEST_F(Pools, FillsInactiveSpawnsActiveAndGrowsPastItsSize) {
  Container& c = scene->container();
  BoundPool<ShotFactory> bound(c, rt.runtime, *installer, "shot", 2, "shots");
  // Makes both instances now. The template's components are injected but not yet created, which is
  // why the log stays empty.
  bound.pool().Fill();
  EXPECT_EQ(bound.pool().NumTotal(), 2u);
  EXPECT_TRUE(log.empty());  // no hook of a waiting instance has run
  for (Transform* t : installer->transform().Children()) {
    if (t->object().Name() == "shot") {
      EXPECT_FALSE(t->object().ActiveSelf());
    }
  }

  ShotFactory& factory = c.ResolveId<ShotFactory>("shots");
  EXPECT_EQ(c.TryResolve<ShotFactory>(), nullptr);  // only under its identifier
  Shot& a = factory.Create(7);
  // One "create" only: the second waiting instance is still untouched.
  EXPECT_THAT(log, ElementsAre("create", "enable", "spawned 7"));
  EXPECT_TRUE(a.enabledAtSpawn);
  EXPECT_EQ(a.pool, &bound.pool());
  // Uses the last of the two waiting instances, so the next Create finds none left.
  factory.Create(1);
  factory.Create(2);  // a third: the pool grows
  EXPECT_EQ(bound.pool().NumTotal(), 3u);
  EXPECT_EQ(bound.pool().NumActive(), 3u);
}

TEST_F(Pools, DespawnStopsOwnedWorkThenHooksDeactivatesAndReparentsOnce) {
  Container& c = scene->container();
  // No identifier this time, so a plain Resolve finds the factory.
  BoundPool<ShotFactory> bound(c, rt.runtime, *installer, "shot", 1);
  Shot& s = c.Resolve<ShotFactory>().Create(3);
  Object& elsewhere = scene->CreateObject("elsewhere");
  // Moved away from the installer, so that the parent check below proves Despawn brings it back.
  s.transform().SetParent(&elsewhere.transform());
  log.clear();
  bound.pool().Despawn(s);
  // Work stops first, and OnDespawned runs while the instance is still enabled; deactivation comes
  // last.
  EXPECT_THAT(log, ElementsAre("stop", "despawned", "disable"));
  // Everything of the instance and its subtree was stopped: the root, its component, the trail.
  EXPECT_THAT(work.stopped, ::testing::Contains(s.object().Id()));
  EXPECT_THAT(work.stopped, ::testing::Contains(s.Id()));
  EXPECT_EQ(work.stopped.size(), 3u);
  EXPECT_EQ(s.object().Parent(), installer);
  EXPECT_FALSE(s.object().ActiveSelf());
  EXPECT_EQ(s.pool, nullptr);
  // Twice: nothing more happens.
  log.clear();
  LogCapture logs;
  // Refused with a debug line, not an error, and no hook runs a second time.
  bound.pool().Despawn(s);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(logs.Contains("not out", LogLevel::Debug));
  // Reused: the same instance comes out again.
  EXPECT_EQ(&c.Resolve<ShotFactory>().Create(4), &s);
  // Still one instance: the second Create took the returned shot and did not grow the pool.
  EXPECT_EQ(bound.pool().NumTotal(), 1u);
}

}  // namespace
