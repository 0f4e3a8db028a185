// The breaking and cutting kits on meshes of game size: an immediate partial break (default
// settings) of a 5,000-triangle wall with its fragments spawned; the same break prepared, timed by
// its slowest stretch (one frame's work); the cut into two capped halves of a 10,000-triangle loaf
// with triangle colliders on both halves, and its cutting steps alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/MeshRenderer.h"
#include "kits/breaking/BreakObFactory.h"
#include "kits/breaking/BreakObManager.h"
#include "kits/breaking/BreakObTarget.h"
#include "kits/breaking/BreakOb_std.h"
#include "kits/cutting/Fun_CatMesh.h"
#include "kits/cutting/Fun_Mesh.h"
#include "engine/tasks/TaskServices.h"
#include "kits/cutting/SplitManager.h"
#include "kits/cutting/SplitManager_Tremora3d.h"
#include "kits/cutting/SplitTarget.h"
#include "tests/support/TestRuntime.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// A wavy sheet of `side` x `side` quads (2 triangles each) over [-size/2, size/2]² in x and y.
Mesh Sheet(int side, float size) {
  Mesh m;
  for (int j = 0; j <= side; ++j)
    for (int i = 0; i <= side; ++i) {
      const float x = size * (static_cast<float>(i) / side - 0.5f), y = size * (static_cast<float>(j) / side - 0.5f);
      m.vertices.push_back({x, y, 0.1f * std::sin(x * 3) * std::cos(y * 2)});
      m.uv.push_back({static_cast<float>(i) / side, static_cast<float>(j) / side});
    }
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      const int a = j * (side + 1) + i, b = a + 1, c = a + side + 1, d = c + 1;
      m.triangles.insert(m.triangles.end(), {a, c, b, b, c, d});
    }
  m.subMeshes = {{0, static_cast<int>(m.triangles.size())}};
  return m;
}

struct BreakScene {
  testing_support::TestRuntime rt;
  Physics3D* physics = &Physics3D::Install(rt.runtime);
  Scene* scene;
  zonehold::BreakObManager* manager;
  Object* wall;

  BreakScene() {
    rt.runtime.RegisterTemplate("BreakOb", [](Object& root, const nlohmann::json&) {
      root.AddComponent<zonehold::BreakOb_std>();
      Object& piece = root.scene().CreateObject("piece", &root);
      piece.AddComponent<Body3D>(BodyType3D::Kinematic);
      piece.AddComponent<MeshCollider3D>();
      piece.AddComponent<MeshRenderer>();
    });
    scene = &rt.EmptyScene();
    auto& pool = scene->CreateObject("pool").AddComponent<zonehold::BreakObFactory>();
    pool.InstallBindings(scene->container());
    pool.BoundPool()->Fill();
    manager = &scene->CreateObject("breaking").AddComponent<zonehold::BreakObManager>();
    wall = &scene->CreateObject("wall");
    wall->AddComponent<MeshRenderer>().SetMesh(Sheet(50, 10));  // 5,000 triangles
    wall->AddComponent<zonehold::BreakObTarget>().isNeedDelOb = false;
  }
};

void BM_PartBreakImmediate(benchmark::State& state) {
  size_t fragments = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<BreakScene>();
    state.ResumeTiming();
    s->manager->BreakObject(*s->wall, {0, 0, 0});
    state.PauseTiming();
    fragments = s->manager->ListActivBreakOb().size();
    s.reset();
    state.ResumeTiming();
  }
  state.counters["fragments"] = static_cast<double>(fragments);
}
BENCHMARK(BM_PartBreakImmediate)->Unit(benchmark::kMillisecond);

void BM_PartBreakPreparedSlowestFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto s = std::make_unique<BreakScene>();
    auto t0 = Clock::now();
    auto handle = s->manager->BreakObject_LazyStart(*s->wall, {0, 0, 0});
    double slowest = std::chrono::duration<double>(Clock::now() - t0).count();
    while (s->manager->PendingCount() > 0 && handle->isLazyActiv && !handle->isAllMeshRedy) {
      t0 = Clock::now();
      s->rt.Step(1.0 / 60);
      slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.SetIterationTime(slowest);
  }
}
BENCHMARK(BM_PartBreakPreparedSlowestFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

struct CutScene {
  testing_support::TestRuntime rt;
  Physics3D* physics = &Physics3D::Install(rt.runtime);
  Scene* scene;
  zonehold::SplitManager* manager;
  zonehold::SplitTarget* target;

  CutScene() {
    rt.runtime.RegisterTemplate("PieceFood", [](Object& root, const nlohmann::json&) {
      root.AddComponent<MeshRenderer>();
      root.AddComponent<Body3D>(BodyType3D::Static);
      root.AddComponent<MeshCollider3D>().SetConvex(false);
    });
    scene = &rt.EmptyScene();
    manager = &scene->CreateObject("split").AddComponent<zonehold::SplitManager>();
    Object& loaf = scene->CreateObject("loaf");
    loaf.AddComponent<MeshRenderer>().SetMesh(Sheet(71, 4));  // 10,082 triangles
    loaf.AddComponent<Body3D>(BodyType3D::Static);
    loaf.AddComponent<MeshCollider3D>().SetConvex(false);
    target = &loaf.AddComponent<zonehold::SplitTarget>();
    rt.Step(1.0 / 60);
  }
};

void BM_Cat2partWithTriangleColliders(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<CutScene>();
    state.ResumeTiming();
    s->manager->Cat_2part(*s->target, zonehold::KordinataSplit::YYY, 0.3f);
    s->rt.Step(1.0 / 60);  // Bullet builds both triangle trees in the next step
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Cat2partWithTriangleColliders)->Unit(benchmark::kMillisecond);

void BM_Cat2partCutSteps(benchmark::State& state) {
  const Mesh loaf = Sheet(71, 4);
  for (auto _ : state) {
    zonehold::SplitMeshInfo upper = zonehold::Fun_Mesh::Write_SplitMeshInfo(loaf), lower = upper;
    zonehold::Fun_CatMesh::OneSide_newVertices(upper, zonehold::KordinataSplit::YYY, 0.3f, true);
    zonehold::Fun_Mesh::Fill_hole(upper, zonehold::KordinataSplit::YYY);
    zonehold::Fun_CatMesh::OneSide_newVertices(lower, zonehold::KordinataSplit::YYY, 0.3f, false);
    zonehold::Fun_Mesh::Fill_hole(lower, zonehold::KordinataSplit::YYY);
    Mesh a, b;
    zonehold::Fun_Mesh::Creat_mesh(upper, a);
    zonehold::Fun_Mesh::Creat_mesh(lower, b);
    benchmark::DoNotOptimize(a.vertices.data());
    benchmark::DoNotOptimize(b.vertices.data());
  }
}
BENCHMARK(BM_Cat2partCutSteps)->Unit(benchmark::kMillisecond);

// One frame of the vertex shake on the 10,000-triangle loaf (the whole frame is timed): every vertex moved, normals recomputed,
// the triangle collider given the new positions and refitted by the physics step that follows.
void BM_ShakeStepWithRefit(benchmark::State& state) {
  CutScene s;
  TaskServices services{s.rt.runtime};
  auto& shaker = s.scene->CreateObject("shake").AddComponent<zonehold::SplitManager_Tremora3d>();
  Object& loaf = s.target->Get_GameObject();
  shaker.NewMesh_Anim(loaf, {0, 0, 0}, 1.5f, 0.3f, 1000, Curve());
  for (auto _ : state) s.rt.Step(1.0 / 60);  // the shake's tween moves the vertices once a frame
  loaf.Destroy();
  s.rt.Step(1.0 / 60);
}
BENCHMARK(BM_ShakeStepWithRefit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
