// 500 unit boxes (10 x 10 x 5) falling onto a plane: the first 150 steps through our world (bodies
// driving their objects, contacts compared and handed out) against the same scene stepped with
// Bullet directly in the same run; a 20-hit sphere overlap among the settled boxes; normals and
// bounds of a 10,000-triangle mesh; and that mesh's triangle collider built and refitted.
// Each step benchmark starts from a fresh scene, so both sides step the same trajectory; run with
// --benchmark_enable_random_interleaving=true on a busy machine.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Contact3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

constexpr float kDt = 0.02f;
// 150 steps of 0.02 s are 3 s of simulated falling.
constexpr int kSteps = 150;

// Splits the index into column, row and layer. Box 234 has x 4, z 3 and layer 2, so it starts at
// (-0.55, 3.0, -1.65). The spacing leaves unit boxes 0.1 apart sideways and 0.2 apart vertically,
// so none overlap at the start.
Vec3 BoxStart(int i) {
  int x = i % 10, z = (i / 10) % 10, y = i / 100;
  return {(static_cast<float>(x) - 4.5f) * 1.1f, 0.6f + static_cast<float>(y) * 1.2f,
          (static_cast<float>(z) - 4.5f) * 1.1f};
}

// Counts what it hears, as a game component would react to bumps.
struct Bumps : Component, IContactListener3D {
  int n = 0;
  void OnCollisionEnter(const Contact3D&) override { ++n; }
};

struct OurScene {
  ManualClock clock;
  Runtime rt{clock};
  Physics3D* physics = nullptr;
  std::vector<Object*> boxes;
  OurScene() {
    physics = &Physics3D::Install(rt, PhysicsLayers());
    rt.RegisterScene(1, "bench", [](Scene&) {});
    Scene& scene = rt.LoadScene(1);
    Object& ground = scene.CreateObject("ground");
    // The slab is 1 thick, so this centre puts its top at y = 0, 0.1 below the lowest boxes.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider3D>(Vec3{60, 1, 60});
    for (int i = 0; i < 500; ++i) {
      Object& o = scene.CreateObject("box");
      o.transform().SetPosition(BoxStart(i));
      o.AddComponent<Body3D>();
      o.AddComponent<BoxCollider3D>();
      // i % 10 is also the column, so the 50 listeners all sit on the x = 0 side of the pile.
      if (i % 10 == 0) o.AddComponent<Bumps>();
      boxes.push_back(&o);
    }
    physics->Step(kDt);  // bodies join the world
  }
};

// The same pile built on Bullet alone. The world holds plain pointers to the dispatcher,
// broadphase, solver, configuration and shapes, so these are declared before it or outlive its
// bodies; all 500 boxes share one shape.
struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet takes half extents: this is the 60 x 1 x 60 slab of the other scene.
  btBoxShape ground{btVector3(30, 0.5f, 30)};
  btBoxShape unit{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  RawScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    auto add = [&](btCollisionShape* shape, float mass, Vec3 at) {
      btVector3 inertia(0, 0, 0);
      // Mass 0 makes a body static in Bullet, and its inertia stays zero.
      if (mass > 0) shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
      // With no motion state, the body takes its starting place from this transform.
      info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
      info.m_angularDamping = 0.05f;
      info.m_linearSleepingThreshold = 0.05f;
      info.m_angularSleepingThreshold = 0.05f;
      bodies.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(bodies.back().get());
    };
    add(&ground, 0, {0, -0.5f, 0});
    for (int i = 0; i < 500; ++i) add(&unit, 1, BoxStart(i));
    // Zero substeps makes Bullet advance by exactly the time passed, once, with no accumulator.
    // This untimed step matches the one that ends OurScene's constructor, so both timed runs start
    // from the same point.
    world.stepSimulation(kDt, 0, kDt);
  }
  // The bodies are declared last and so are freed before the world, whose own destructor still
  // walks the bodies it holds. They must leave it first.
  ~RawScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

void BM_FallingBoxes_Ours(benchmark::State& state) {
  double stepSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<OurScene>();
    state.ResumeTiming();
    // A separate stopwatch covers the steps alone, leaving out the cost of pausing and resuming
    // the benchmark's timer.
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) scene->physics->Step(kDt);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    // Freed here, while the timer is paused; left to the end of the loop body, the teardown would
    // be timed.
    scene.reset();
    state.ResumeTiming();
  }
  // Two iterations taking 0.9 s together give 900 / (2 * 150) = 3 ms per step.
  state.counters["ms_per_step"] = stepSeconds * 1e3 / (static_cast<double>(state.iterations()) * kSteps);
}
BENCHMARK(BM_FallingBoxes_Ours)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FallingBoxes_Bullet(benchmark::State& state) {
  double stepSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<RawScene>();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) scene->world.stepSimulation(kDt, 0, kDt);
    stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_step"] = stepSeconds * 1e3 / (static_cast<double>(state.iterations()) * kSteps);
}
BENCHMARK(BM_FallingBoxes_Bullet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OverlapSphere20Hits(benchmark::State& state) {
  OurScene scene;
  for (int i = 0; i < kSteps; ++i) scene.physics->Step(kDt);
  // The smallest radius (in steps of 0.02) around the pile's centre that reaches 20 colliders.
  std::array<QueryHit3D, 64> all;
  Vec3 centre{0, 0.5f, 0};
  // The radius grows until the count reaches 20. One increment can take in several colliders, so
  // the count may pass 20; "found" repeats the query with the 64-entry buffer to show it beside
  // "hits".
  float radius = 0.5f;
  while (scene.physics->OverlapSphere(centre, radius, all) < 20) radius += 0.02f;
  std::array<QueryHit3D, 20> hits;
  size_t n = 0;
  for (auto _ : state) {
    n = scene.physics->OverlapSphere(centre, radius, hits);
    benchmark::DoNotOptimize(n);
  }
  state.counters["hits"] = static_cast<double>(n);
  state.counters["found"] = static_cast<double>(scene.physics->OverlapSphere(centre, radius, all));
}
BENCHMARK(BM_OverlapSphere20Hits)->Unit(benchmark::kMicrosecond);

// A 50 x 100 grid of quads: 10,000 triangles, gently rolling.
Mesh Terrain(float phase = 0) {
  // Vertices go row by row, 51 to a row and 101 rows, 0.2 apart. The phase shifts the heights but
  // not the triangles, so meshes of different phase share one topology.
  Mesh m;
  for (int z = 0; z <= 100; ++z)
    for (int x = 0; x <= 50; ++x)
      m.vertices.push_back({static_cast<float>(x) * 0.2f, 0.3f * std::sin(static_cast<float>(x) * 0.3f + phase) *
                                                              std::cos(static_cast<float>(z) * 0.2f),
                            static_cast<float>(z) * 0.2f});
  for (int z = 0; z < 100; ++z)
    for (int x = 0; x < 50; ++x) {
      // The quad at x = 2, z = 1 has corners 53, 54, 104 and 105, giving triangles (53, 104, 54)
      // and (54, 104, 105). Both wind the same way, with their edge cross products pointing up.
      int a = z * 51 + x, b = a + 1, c = a + 51, d = c + 1;
      m.triangles.insert(m.triangles.end(), {a, c, b, b, c, d});
    }
  return m;
}

void BM_MeshNormalsAndBounds10k(benchmark::State& state) {
  Mesh m = Terrain();
  for (auto _ : state) {
    m.RecalculateNormals();
    m.RecalculateBounds();
    benchmark::DoNotOptimize(m.normals.data());
  }
  state.counters["triangles"] = static_cast<double>(m.triangles.size() / 3);
}
BENCHMARK(BM_MeshNormalsAndBounds10k)->Unit(benchmark::kMillisecond);

struct MeshScene {
  ManualClock clock;
  Runtime rt{clock};
  MeshCollider3D* collider = nullptr;
  MeshScene() {
    Physics3D::Install(rt, PhysicsLayers());
    rt.RegisterScene(1, "bench", [](Scene&) {});
    Object& o = rt.LoadScene(1).CreateObject("terrain");
    collider = &o.AddComponent<MeshCollider3D>();
    collider->SetMesh(Terrain());
  }
};

void BM_TriangleColliderBuild10k(benchmark::State& state) {
  MeshScene scene;
  for (auto _ : state) {
    scene.collider->Refresh();  // made anew from its copy of the mesh
    benchmark::DoNotOptimize(scene.collider->IsSimulated());
  }
}
BENCHMARK(BM_TriangleColliderBuild10k)->Unit(benchmark::kMillisecond);

void BM_TriangleColliderBuild10k_Bullet(benchmark::State& state) {
  Mesh m = Terrain();
  for (auto _ : state) {
    // Bullet's vertex array keeps pointers rather than copies, so v and m must outlive the shape.
    // Converting the vertices is part of the timed work.
    std::vector<btVector3> v(m.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) v[i] = btVector3(m.vertices[i].x, m.vertices[i].y, m.vertices[i].z);
    btTriangleIndexVertexArray array(static_cast<int>(m.triangles.size() / 3), m.triangles.data(), 3 * sizeof(int),
                                     static_cast<int>(v.size()), v[0].m_floats, sizeof(btVector3));
    // The last argument builds the bounding tree in the constructor, which puts that cost inside
    // the loop.
    btBvhTriangleMeshShape shape(&array, true, true);
    benchmark::DoNotOptimize(&shape);
  }
}
BENCHMARK(BM_TriangleColliderBuild10k_Bullet)->Unit(benchmark::kMillisecond);

void BM_TriangleColliderRefit10k(benchmark::State& state) {
  MeshScene scene;
  Mesh a = Terrain(0), b = Terrain(0.5f);
  bool flip = false;
  for (auto _ : state) {
    // The scene starts with phase 0, so the first pass sets b and each later one swaps; no call
    // hands over the positions already in place.
    scene.collider->SetMesh((flip = !flip) ? b : a);  // same triangles, other positions
    benchmark::DoNotOptimize(scene.collider->IsSimulated());
  }
}
BENCHMARK(BM_TriangleColliderRefit10k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
