// One frame of the software renderer at the phone's 540x960: 2,000 small meshes seen by a tilted
// camera and 200 labels drawn through the text cache, against an empty frame measured in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SdlDrawTarget.h"
#include "engine/render/TextService.h"

using namespace engine;

namespace {

// Builds a scene once, then times repeated steps of it. The constructor attaches the graphics to
// the runtime, loads a scene with a camera and the requested meshes, adds a label pass if asked,
// and runs one untimed step. RunFrames then steps that same scene inside the timed loop and
// reports counters read from the graphics. Each benchmark differs only in its mesh and label
// counts.
struct Frame {
  std::unique_ptr<Graphics> graphics = Graphics::Create({.width = 540, .height = 960, .window = false});
  ManualClock clock;
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(clock);

  Frame(int meshes, int labels) {
    graphics->Attach(*runtime);
    runtime->RegisterScene(1, "Bench", [](Scene&) {});
    Scene& scene = runtime->LoadScene(1);
    Object& cam = scene.CreateObject("camera");
    // 10 / 17.32 is tan 30°, matching the tilt below, and the distance to the origin is 20.
    cam.transform().SetPosition({0, -10, -17.32f});
    cam.transform().SetRotation(Quat::Euler(-30, 0, 0));
    cam.AddComponent<Camera>().orthographicSize = 9;
    auto hex = std::make_shared<const Mesh>(Mesh::Disc(0.18f, 6));
    // The fixed seed gives every run the same scatter; braced lists evaluate left to right, so the
    // draw order is fixed too.
    std::minstd_rand rnd(7);
    std::uniform_real_distribution<float> x(-5, 5), y(-10, 10), c(0.2f, 1);
    for (int i = 0; i < meshes; ++i) {
      Object& o = scene.CreateObject("mesh");
      o.transform().SetPosition({x(rnd), y(rnd), 0});
      auto& r = o.AddComponent<MeshRenderer>();
      r.SetMesh(hex);
      r.material().color = {c(rnd), c(rnd), c(rnd), 1};
    }
    if (labels > 0) {
      ITextService& text = graphics->text();
      graphics->pipeline().AddPass(1000, "labels", [&text, labels](IDrawTarget& t) {
        TextStyle style;
        style.size = 18;
        for (int i = 0; i < labels; ++i) {
          TextImage img = text.Render("Tower " + std::to_string(i), style);
          // Five columns: label 7 lands at (210, 23), and label 199 at (420, 897), still inside
          // 960.
          float lx = static_cast<float>(i % 5) * 105, ly = static_cast<float>(i / 5) * 23;
          t.DrawQuad({lx, ly, img.size.x, img.size.y}, Color::White(), img.texture);
        }
      });
    }
    runtime->Step(clock, 1.0 / 60);  // starts everything and fills the text cache
  }
  // Ends the runtime while the clock and graphics it uses still exist, whatever order the members
  // are declared in.
  ~Frame() { runtime.reset(); }
};

void RunFrames(benchmark::State& state, int meshes, int labels) {
  Frame f(meshes, labels);
  // Read after the constructor's warm-up step, so the difference counts only text rasterised
  // during the timed frames.
  uint64_t rasterised = f.graphics->text().Rasterisations();
  for (auto _ : state) f.runtime->Step(f.clock, 1.0 / 60);
  state.counters["drawn"] = f.graphics->world().LastDrawn();
  state.counters["rasterised_after_first_frame"] =
      static_cast<double>(f.graphics->text().Rasterisations() - rasterised);
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, 0, 0); }
void BM_Meshes2000Labels200(benchmark::State& state) { RunFrames(state, 2000, 200); }
void BM_Meshes2000(benchmark::State& state) { RunFrames(state, 2000, 0); }
void BM_Labels200(benchmark::State& state) { RunFrames(state, 0, 200); }

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Meshes2000Labels200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Meshes2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
