#pragma once
// Shared pieces of the render tests: an off-screen Graphics installed in a test runtime, and colour
// comparison with a tolerance in 8-bit steps.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Graphics.h"
#include "support/TestRuntime.h"

namespace render_test {

/// Off-screen graphics bound in a manual-clock runtime; the graphics outlive the runtime.
struct World {
  std::unique_ptr<engine::Graphics> graphics;
  std::unique_ptr<testing_support::TestRuntime> rt;
  explicit World(int w = 200, int h = 200) {
    graphics = engine::Graphics::Create({.width = w, .height = h, .window = false});
    rt = std::make_unique<testing_support::TestRuntime>();
    graphics->Attach(rt->runtime);
  }
  engine::Scene& Scene() { return rt->EmptyScene(); }
  engine::Color Pixel(int x, int y) { return graphics->ReadPixel(x, y).value_or(engine::Color{-1, -1, -1, -1}); }
};

inline ::testing::AssertionResult Near(engine::Color got, engine::Color want, int steps = 3) {
  float t = steps / 255.0f + 1e-4f;
  if (std::abs(got.r - want.r) <= t && std::abs(got.g - want.g) <= t && std::abs(got.b - want.b) <= t)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

}  // namespace render_test
