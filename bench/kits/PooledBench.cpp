// The pooled kits' costs: a spawn and a despawn, steered shots per fixed step (the 3D step
// included), and a coin shower's tweens per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "kits/KitFakes.h"
#include "kits/KitScene.h"
#include "kits/pooled/BulletFactory.h"
#include "kits/pooled/BulletManager.h"
#include "kits/pooled/Bullet_oneMat.h"
#include "kits/pooled/FireStandFactory.h"
#include "kits/pooled/FireStandManager.h"
#include "kits/pooled/IFireStand.h"
#include "kits/pooled/WinCoinFactory.h"
#include "kits/pooled/WinCoinManager.h"

namespace {
// Atomic because operator new can be called from several threads. It is constant-initialized, so
// allocations made by static constructors before main find it ready.
std::atomic<uint64_t> gAllocations{0};
}

// Counting replacements of the global allocation functions (malloc and free on both sides).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
  // Counts the request before malloc is tried, so a failed one counts too. The default array and
  // nothrow forms forward here and are included; over-aligned new and direct malloc calls are not.
  ++gAllocations;
  // malloc(0) may return null, which would be taken for failure here, while operator new must give
  // a non-null pointer even for size 0. Hence the one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form, which the compiler may pick when it knows the size. It has to release with free
// as well, since the memory came from malloc.
void operator delete(void* p, size_t) noexcept { std::free(p); }

using namespace zonehold;
using kits_test::KitScene;

static void BM_PooledSpawnAndDespawn(benchmark::State& state) {
  KitScene k(
      [](engine::Runtime& r) {
        r.RegisterTemplate("fire", [](engine::Object& o, const nlohmann::json&) {
          o.AddComponent<engine::ParticleBurst>();
          o.AddComponent<FireStand>();
        });
      },
      [](engine::Scene& s) {
        s.CreateObject("Fires").AddComponent<FireStandFactory>().PrefabFireStand = "fire";
        s.CreateObject("FireManager").AddComponent<FireStandManager>();
      });
  auto& fires = k.Get<FireStandManager>();
  // Each stand is disposed of before the next is asked for, as in the timed loop, so first-use
  // allocations fall before the count starts.
  for (int i = 0; i < 100; ++i) fires.FireStand({0, 0, 0})->Dispose();  // warm-up
  // Read after the warm-up, so building the scene is not counted. The counter covers the whole
  // process, not only this kit.
  uint64_t before = gAllocations;
  for (auto _ : state) {
    IFireStand* f = fires.FireStand({1, 2, 3});
    f->Dispose();
  }
  // kAvgIterations divides the difference by the iterations: 30 allocations over 10 cycles show as
  // 3.
  state.counters["allocs_per_cycle"] =
      benchmark::Counter(double(gAllocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PooledSpawnAndDespawn);

static void BM_HundredSteeredShotsPerFixedStep(benchmark::State& state) {
  KitScene k(
      [](engine::Runtime& r) {
        r.RegisterTemplate("shot", [](engine::Object& o, const nlohmann::json&) {
          o.AddComponent<engine::Body3D>();
          o.AddComponent<engine::SphereCollider3D>(0.1f);
          o.AddComponent<Bullet_oneMat>();
        });
      },
      [](engine::Scene& s) {
        s.CreateObject("Booms").AddComponent<kits_test::FakeBooms>();
        s.CreateObject("Shots").AddComponent<BulletFactory>().PrefabBullet = "shot";
        auto& m = s.CreateObject("BulletManager").AddComponent<BulletManager>();
        m.speed_down = 0.001f;
      });
  auto& bullets = k.Get<BulletManager>();
  auto volley = [&] {
    // Shot i starts at x = i and aims at the same x with z = 5000, so the aims are parallel and 1
    // apart, wider than the 0.2 diameter of the colliders.
    for (int i = 0; i < 100; ++i) bullets.Shot({float(i), 0, 0}, {float(i), 0, 5000}, nullptr);
  };
  volley();
  // Taken from the runtime, so one Step call still spans one fixed step if that setting changes.
  const double step = k.t.runtime.time().fixedDeltaTime;
  int steps = 0;
  for (auto _ : state) {
    k.t.Step(step);  // one fixed step and the frame around it
    // The increment comes first, so the next volley is fired at step 20000 and not at once: the
    // first one is already out. Firing is untimed.
    if (++steps % 20000 == 0) {
      state.PauseTiming();
      volley();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_HundredSteeredShotsPerFixedStep)->Unit(benchmark::kMicrosecond);

static void BM_ThirtyCoinShowerFrame(benchmark::State& state) {
  KitScene k(
      [](engine::Runtime& r) {
        r.RegisterTemplate("coin", [](engine::Object& o, const nlohmann::json&) {
          o.AddComponent<engine::UiRect>();
          o.AddComponent<WinCoin>();
        });
      },
      [](engine::Scene& s) {
        engine::Object& c = s.CreateObject("Canvas");
        c.AddComponent<engine::UiRect>();
        auto& canvas = c.AddComponent<engine::Canvas>();
        canvas.SetScreenSize({1080, 1920});
        s.CreateObject("Data").AddComponent<kits_test::FakeData>();
        s.CreateObject("Coins", &c).AddComponent<WinCoinFactory>().PrefabWinCoin = "coin";
        s.CreateObject("WinCoinManager").AddComponent<WinCoinManager>().canvas = &canvas;
      });
  // Lets the scene run one frame before the manager is used.
  k.t.Step();
  auto& coins = k.Get<WinCoinManager>();
  auto& tweens = k.services.tweens();
  int frames = 0;
  for (auto _ : state) {
    // The increment comes after the test here, so a shower starts on iteration 0, then on 100, 200
    // and so on. The first timed tick therefore already has coins to move, and spawning them stays
    // out of the figure.
    if (frames++ % 100 == 0) {
      state.PauseTiming();
      coins.ShowWinCoin({0, 0, 0}, 30, [] {});
      state.ResumeTiming();
    }
    tweens.Tick();
    state.PauseTiming();
    k.t.Step();  // advances the clock; only the tweens' tick is timed
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThirtyCoinShowerFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
