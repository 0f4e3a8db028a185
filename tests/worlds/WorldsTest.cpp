// Worlds side by side: one seeded scene (tasks, tweens, 2D and 3D physics, territory edits, a saver writing
// into the world's own data folder, the game's and the looks streams) run by one world alone, by
// two worlds one after another, and by eight worlds on eight threads at once, must end in the same
// state hash. Built also under ThreadSanitizer (ZH_TSAN), which checks that no two worlds share
// anything they write.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StateHash.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/tasks/TaskServices.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/saves/RotatingSaveFile.h"
#include "framework/saves/SaverManager.h"
#include "framework/saves/Test1Saver.h"
#include "geometry/M2Territory.h"
#include "support/TestRuntime.h"

using namespace engine;
using namespace zonehold;

namespace {

// Draws zones from the game's stream, gives some back, and hashes which probe points each side holds.
struct Zones : AbstractBehaviour, IStateHashed {
  M2Territory territory;
  uint64_t next = 1;
  uint64_t held = 0;
  Zones() { WantCallbacks(kUpdate); }
  void Update() override {
    if (time().frameCount % 5 != 0) return;
    Rand r = rand();
    territory.Add_Zona(next++, r.Bool(50), {r.Float(-10.0f, 10.0f), r.Float(-10.0f, 10.0f)}, r.Float(2.0f, 5.0f));
    if (next % 4 == 0) territory.Minus_Zona(next - 2, true);
    held = 0;
    for (int x = -10; x <= 10; x += 4)
      for (int y = -10; y <= 10; y += 4) held = held * 2 + (territory.Side(true).IS_pointInSide({float(x), float(y)}) ? 1 : 0);
    looks().Int(100);  // a cosmetic draw never moves the game's streams
  }
  void HashState(StateHasher& h) const override { h.Add(held); }
};

// Walks its object by a task of delays and tweens, and saves its record now and then.
struct Walker : AbstractBehaviour, IStateHashed {
  TaskManager* tasks = nullptr;
  TweenManager* tweens = nullptr;
  Test1Saver* saver = nullptr;
  int steps = 0;
  Task<> walk;
  void Inject(Container& c) override {
    tasks = &c.Resolve<TaskManager>();
    tweens = &c.Resolve<TweenManager>();
    saver = &c.Resolve<Test1Saver>();
  }
  void OnStart() override { walk = tasks->Start(object(), Walk()); }
  Task<> Walk() {
    for (;;) {
      Rand r = rand();
      co_await Delay(r.Float(0.05f, 0.2f));
      Vec3 to{r.Float(-3.0f, 3.0f), r.Float(-3.0f, 3.0f), 0};
      Tween t = tweens->Move(transform(), to, 0.1f);
      co_await WaitUntil([t] { return !t.IsActive(); });
      ++steps;
      saver->Get_Save(TypeTest1::qqq).nLevel_Test1 = steps;
      if (steps % 3 == 0) saver->Save();
    }
  }
  void HashState(StateHasher& h) const override {
    h.Add(steps);
    h.Add(int(saver->Get_Save(TypeTest1::qqq).nLevel_Test1));
  }
};

Test1Table Row(TypeTest1 kind, int level) {
  Test1Table t;
  t.typeTest1 = kind;
  t.test1SaveBegin = {kind, level};
  return t;
}

// One world: its own clock, data folder and settings store, services and the scene; returns the
// state hash after `frames` frames.
uint64_t RunWorld(uint64_t seed, int frames) {
  testing_support::TempFolder folder;
  testing_support::TestRuntime t;
  Runtime& world = t.runtime;
  world.SetSeed(seed);
  world.SetDataFolder(folder.path);
  SettingsStore settings(folder.File("settings.json"));
  WriteDataVersion(settings);
  world.projectContainer().Bind(settings);
  TaskServices services(world);
  Physics2D::Install(world, PhysicsLayers());
  Physics3D::Install(world, PhysicsLayers());
  world.RegisterScene(1, "Worlds", [](Scene& s) {
    Object& savers = s.CreateObject("Savers");
    savers.AddComponent<Test1Saver>().xxxTableS = {Row(TypeTest1::qqq, 1)};
    savers.AddComponent<SaverManager>();
    Object& ground = s.CreateObject("Ground");
    ground.transform().SetPosition({0, -5, 0});
    ground.AddComponent<BoxShape2D>(Vec2{40, 1});
    for (int i = 0; i < 6; ++i) {
      Object& ball = s.CreateObject("Ball" + std::to_string(i));
      ball.transform().SetPosition({float(i) - 3, float(i % 3) + 1, 0});
      ball.AddComponent<Body2D>();
      ball.AddComponent<CircleShape2D>(0.4f);
    }
    Object& floor = s.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 20});
    floor.AddComponent<BoxCollider3D>(Vec3{10, 1, 10});
    for (int i = 0; i < 6; ++i) {
      Object& box = s.CreateObject("Box" + std::to_string(i));
      box.transform().SetPosition({float(i % 3) * 0.6f, 1 + float(i) * 1.1f, 20 + float(i % 2) * 0.3f});
      box.transform().SetRotation(Quat::Euler(float(i) * 11, float(i) * 23, 0));
      box.AddComponent<Body3D>();
      box.AddComponent<BoxCollider3D>();
    }
    s.CreateObject("Walker").AddComponent<Walker>();
    s.CreateObject("Zones").AddComponent<Zones>();
  });
  world.LoadScene(1);
  for (int f = 0; f < frames; ++f) t.Step();
  EXPECT_TRUE(Files::Exists(folder.File("Test1Save.bin"))) << "each world saves into its own folder";
  return world.StateHash();
}

constexpr int kFrames = 240;

TEST(Worlds, OneAfterAnotherAndSideBySideReachTheSameState) {
  Log::SetStderrLevel(LogLevel::Error);
  const uint64_t alone = RunWorld(7, kFrames);
  EXPECT_EQ(RunWorld(7, kFrames), alone) << "a second world, made after the first";
  EXPECT_NE(RunWorld(8, kFrames), alone) << "another seed plays another game";

  constexpr int kThreads = 8;
  std::vector<uint64_t> hashes(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) threads.emplace_back([&hashes, i] { hashes[i] = RunWorld(7, kFrames); });
  for (std::thread& th : threads) th.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(hashes[i], alone) << "world on thread " << i;
}

}  // namespace
