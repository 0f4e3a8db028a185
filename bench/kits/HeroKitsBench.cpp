// The hero kits' costs: a frame of 200 passers (their moves and their colliders in the 3D step), a
// blast's query among them, a frame of 1,000 followers, and one upload of the sea's mesh.
#include <benchmark/benchmark.h>

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/MeshRenderer.h"
#include "kits/KitFakes.h"
#include "kits/KitScene.h"
#include "kits/followers/DoMattManager.h"
#include "kits/followers/DoMatt_angle.h"
#include "kits/passers/Passer.h"
#include "kits/passers/PasserFactory.h"
#include "kits/passers/PasserManager.h"
#include "kits/passers/ZonaPasser.h"
#include "kits/surfaces/SeaManager.h"

using namespace zonehold;
using engine::Vec3;
using kits_test::KitScene;

namespace {

// The scene shared by the passer benchmarks. KitScene's first callback registers the templates and
// its second creates the objects. Member k is complete before the constructor body runs, so the
// body can look the zones up, join them and launch the crowd.
struct Crowd {
  KitScene k{[](engine::Runtime& r) {
               r.RegisterTemplate("model", [](engine::Object& o, const nlohmann::json&) {
                 o.AddComponent<engine::MeshRenderer>().SetMesh(engine::Mesh::Box({0.5f, 1.7f, 0.4f}));
               });
               r.RegisterTemplate("passer", [](engine::Object& o, const nlohmann::json&) {
                 o.SetTag("Passer");
                 o.SetLayer(11);
                 o.AddComponent<engine::CapsuleCollider3D>(0.3f, 1.7f).SetTrigger(true);
                 o.AddComponent<Passer>().ModelS = {"model"};
               });
             },
             [](engine::Scene& s) {
               auto& f = s.CreateObject("PasserPool").AddComponent<PasserFactory>();
               f.PrefabPasser = "passer";
               // Matches the 200 passers launched in the constructor and the figure
               // BM_PasserCrowdFrame reports, so the three change together.
               f.poolSize = 200;
               s.CreateObject("Deads").AddComponent<kits_test::FakeDeads>();
               s.CreateObject("Coins").AddComponent<kits_test::FakeCoins>();
               s.CreateObject("Data").AddComponent<kits_test::FakeData>();
               s.CreateObject("Passers").AddComponent<PasserManager>();
               // The constructor finds the zones by these names. The first letter also places
               // them: A at x = -30 and B at x = 30, 60 apart.
               for (const char* name : {"A", "B"}) {
                 engine::Object& o = s.CreateObject(name);
                 o.transform().SetPosition({name[0] == 'A' ? -30.0f : 30.0f, 0, 0});
                 o.AddComponent<engine::BoxCollider3D>(Vec3{6, 2, 20}).SetTrigger(true);
                 o.AddComponent<ZonaPasser>();
               }
             }};
  Crowd() {
    auto* a = k.scene->Find("A")->GetComponent<ZonaPasser>();
    auto* b = k.scene->Find("B")->GetComponent<ZonaPasser>();
    a->FriendZonaPasser = {b};
    b->FriendZonaPasser = {a};
    a->isZonaEnd = b->isZonaEnd = false;
    k.Run(1.0 / 60);
    // Set after the first frame, so it replaces whatever that frame left there.
    a->Best_ZonaPasser = b;
    b->Best_ZonaPasser = a;
    auto& m = k.Get<PasserManager>();
    // Odd i passes (a, b) and even i passes (b, a), which gives 100 passers for each order.
    for (int i = 0; i < 200; ++i) m.Creat()->Run(i % 2 ? a : b, i % 2 ? b : a);
    k.Run(0.5);
  }
};

}  // namespace

static void BM_PasserCrowdFrame(benchmark::State& state) {
  // Built once and not reset between iterations, so the loop times successive frames of one run,
  // not the same frame repeated.
  Crowd c;
  for (auto _ : state) c.k.t.Step(1.0 / 50);  // one physics step a frame
  state.counters["passers"] = 200;
}
BENCHMARK(BM_PasserCrowdFrame)->Unit(benchmark::kMicrosecond);

// The same frame without the 3D step: what the passers' own moves cost.
static void BM_PasserCrowdMovesOnly(benchmark::State& state) {
  Crowd c;
  // Collected once, outside the timing. One iteration calls Do on the whole list, so divide by its
  // size for the cost of one passer.
  std::vector<Passer*> out = c.k.OutOf<Passer>("PasserPool");
  for (auto _ : state)
    for (Passer* p : out) p->Do(1.0f / 50);
}
BENCHMARK(BM_PasserCrowdMovesOnly)->Unit(benchmark::kMicrosecond);

static void BM_BlastQuery(benchmark::State& state) {
  Crowd c;
  auto& m = c.k.Get<PasserManager>();
  size_t n = 0;
  for (auto _ : state) {
    // Nothing steps the scene inside the loop, so each iteration repeats the query on the same
    // positions. The centre is 4 from zone A's. Radius, buffer and mask come from the manager, so
    // changing them there changes this figure too. The hits counter shows whether the sphere
    // reached the crowd.
    n = c.k.physics->OverlapSphere({-26, 0, 0}, m.RARIUS_VZRIVA, m.hitBuffer, m.intMask_ZonaPasser);
    benchmark::DoNotOptimize(n);
  }
  state.counters["hits"] = double(n);
}
BENCHMARK(BM_BlastQuery)->Unit(benchmark::kMicrosecond);

static void BM_ThousandFollowers(benchmark::State& state) {
  KitScene k{nullptr, [](engine::Scene& s) { s.CreateObject("Followers").AddComponent<DoMattManager>(); }};
  auto& m = k.Get<DoMattManager>();
  std::vector<std::shared_ptr<DoMatt_angle>> keep;
  // The followers' callbacks hold a reference to this, so it has to outlive the stepping loop.
  float sink = 0;
  for (int i = 0; i < 1000; ++i) {
    auto f = m.Create_DoMatt_angle();
    f->Init(float(i), 1e-3f, [&sink](float v) { sink = v; });
    // The value is 170 above the one given to Init for every follower: number 10 gets 10 and then
    // 180.
    f->Set_need(float(i) + 170);
    // Shares ownership, so no follower can be freed while the loop runs.
    keep.push_back(f);
  }
  // Calls the manager directly, which keeps the rest of the scene's frame out of the figure.
  for (auto _ : state) m.Step(1.0f / 60);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ThousandFollowers)->Unit(benchmark::kMicrosecond);

static void BM_SeaUpload(benchmark::State& state) {
  KitScene k{nullptr, [](engine::Scene& s) {
               engine::Object& main = s.CreateObject("SeaMain");
               s.CreateObject("Mesh", &main).AddComponent<engine::MeshRenderer>();
               s.CreateObject("Sea").AddComponent<SeaManager>().GOB_seaMain = &main;
             }};
  // Runs the scene before the manager is used, outside the timing; the loop then calls Upload
  // alone.
  k.Run(0.1);
  auto& sea = k.Get<SeaManager>();
  for (auto _ : state) sea.Upload();
}
BENCHMARK(BM_SeaUpload)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
