// One physics step with 500 moving circle bodies in a walled arena, through our layer (bodies
// driving their objects, notices delivered) against the same scene stepped with Box2D directly,
// both measured in the same run; and overlap queries over that scene. Each step benchmark starts
// from a fresh scene and runs the same fixed number of steps, so both sides step the same
// trajectory; run with --benchmark_enable_random_interleaving=true on a busy machine.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Shape2D.h"

using namespace engine;

namespace {

constexpr int kBodies = 500;
constexpr float kRadius = 0.5f;
constexpr float kHalf = 40;  // the arena is 80 x 80
constexpr float kDt = 0.02f;
constexpr int kSteps = 1500;  // 30 s of play per measurement

// The same pseudo-random start for both sides: positions on a jittered grid, speeds up to 4.
struct Start {
  Vec2 position, velocity;
};
std::vector<Start> Starts() {
  uint32_t s = 12345;
  auto next = [&] {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Start> out;
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kBodies))));
  float cell = 2 * kHalf / static_cast<float>(side + 1);
  for (int i = 0; i < kBodies; ++i) {
    float x = -kHalf + cell * static_cast<float>(i % side + 1) + (next() - 0.5f) * 0.5f;
    float y = -kHalf + cell * static_cast<float>(i / side + 1) + (next() - 0.5f) * 0.5f;
    float a = next() * 2 * kPi, v = 1 + 3 * next();
    out.push_back({{x, y}, {std::cos(a) * v, std::sin(a) * v}});
  }
  return out;
}

struct Wall {
  Vec2 center, size;
};
const Wall kWalls[] = {{{0, -kHalf - 1}, {2 * kHalf + 4, 2}},
                       {{0, kHalf + 1}, {2 * kHalf + 4, 2}},
                       {{-kHalf - 1, 0}, {2, 2 * kHalf + 4}},
                       {{kHalf + 1, 0}, {2, 2 * kHalf + 4}}};

// Counts what it hears, as a game component would react to bumps.
struct Bumps : Component, IContactListener2D {
  int count = 0;
  void OnCollisionEnter2D(const Contact2D&) override { ++count; }
};

struct OurScene {
  ManualClock clock;
  Runtime runtime{clock};
  Physics2D* physics = &Physics2D::Install(runtime, PhysicsLayers());
  Object* unrelated = nullptr;
  explicit OurScene(bool listeners) {
    runtime.RegisterScene(0, "Bench", [](Scene&) {});
    Scene& scene = runtime.LoadScene(0);
    for (const Wall& w : kWalls) {
      Object& o = scene.CreateObject("wall");
      o.transform().SetPosition({w.center.x, w.center.y, 0});
      o.AddComponent<BoxShape2D>(w.size).SetBounciness(1);
    }
    for (const Start& s : Starts()) {
      Object& o = scene.CreateObject("ball");
      o.transform().SetPosition({s.position.x, s.position.y, 0});
      auto& b = o.AddComponent<Body2D>();
      b.SetGravityScale(0);
      b.SetVelocity(s.velocity);
      auto& c = o.AddComponent<CircleShape2D>(kRadius);
      c.SetBounciness(1);
      c.SetFriction(0);
      if (listeners) o.AddComponent<Bumps>();
    }
    unrelated = &scene.CreateObject("camera");
  }
};

struct DirectScene {
  b2World world{b2Vec2(0, 0)};
  DirectScene() {
    for (const Wall& w : kWalls) {
      b2BodyDef bd;
      bd.position.Set(w.center.x, w.center.y);
      b2Body* b = world.CreateBody(&bd);
      b2PolygonShape box;
      box.SetAsBox(w.size.x / 2, w.size.y / 2);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.restitution = 1;
      fd.friction = 0.4f;
      b->CreateFixture(&fd);
    }
    for (const Start& s : Starts()) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position.Set(s.position.x, s.position.y);
      bd.linearVelocity.Set(s.velocity.x, s.velocity.y);
      bd.gravityScale = 0;
      bd.angularDamping = 0.05f;
      b2Body* b = world.CreateBody(&bd);
      b2CircleShape circle;
      circle.m_radius = kRadius;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.density = 1 / (kPi * kRadius * kRadius);  // a mass of 1, as ours
      fd.restitution = 1;
      fd.friction = 0;
      b->CreateFixture(&fd);
    }
  }
};

void BM_Step500_Box2DDirect(benchmark::State& state) {
  DirectScene d;
  for (auto _ : state) d.world.Step(kDt, 8, 3);
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_Step500_Box2DDirect)->Iterations(kSteps)->Repetitions(5);

void BM_Step500_Physics2D(benchmark::State& state) {
  OurScene s(false);
  for (auto _ : state) s.physics->Step(kDt);
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_Step500_Physics2D)->Iterations(kSteps)->Repetitions(5);

// Each body also has a listener, and some other object moves every step (as the camera does in
// a match), so the step looks for objects moved by hand.
void BM_Step500_Physics2D_ListenersAndMovedObjects(benchmark::State& state) {
  OurScene s(true);
  float x = 0;
  for (auto _ : state) {
    s.unrelated->transform().SetPosition({x += 0.01f, 0, -10});
    s.physics->Step(kDt);
  }
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_Step500_Physics2D_ListenersAndMovedObjects)->Iterations(kSteps)->Repetitions(5);

// Building-placement style: is anything within radius 1 of a point, on a layer mask.
void BM_OverlapCircle(benchmark::State& state) {
  OurScene s(false);
  for (int i = 0; i < 50; ++i) s.physics->Step(kDt);
  std::vector<Vec2> points;
  for (const Start& st : Starts()) points.push_back(st.position * 0.9f);
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += s.physics->OverlapCircle(points[i], 1.0f, 1u) != nullptr;
    i = (i + 1) % points.size();
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_OverlapCircle);

void BM_OverlapCircleAll(benchmark::State& state) {
  OurScene s(false);
  for (int i = 0; i < 50; ++i) s.physics->Step(kDt);
  std::vector<Vec2> points;
  for (const Start& st : Starts()) points.push_back(st.position * 0.9f);
  std::vector<Shape2D*> out;
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += s.physics->OverlapCircleAll(points[i], 3.0f, PhysicsLayers::kAllLayers, out);
    i = (i + 1) % points.size();
  }
  state.counters["hits_per_query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapCircleAll);

}  // namespace

BENCHMARK_MAIN();
