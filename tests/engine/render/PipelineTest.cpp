// The drawing passes: run in order, each guarded, and a pass may change the list while it runs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/render/RenderApi.h"
#include "support/LoggedErrors.h"

using namespace engine;

namespace {

struct NoTarget : IDrawTarget {
  Vec2 Size() const override { return {540, 960}; }
  void DrawTriangles(const Vertex2D*, int, const int*, int, TextureId) override {}
  void SetClip(std::optional<RectF>) override {}
};

TEST(RenderPipeline, PassesRunInOrderAFaultNamesItsPassAndTheListMayChangeMeanwhile) {
  RenderPipeline pipeline;
  NoTarget target;
  std::string ran;
  int late = 0;
  pipeline.AddPass(20, "Third", [&](IDrawTarget&) { ran += "3"; });
  int second = pipeline.AddPass(10, "Second", [&](IDrawTarget&) {
    ran += "2";
    throw std::runtime_error("broken");
  });
  int first = 0;
  first = pipeline.AddPass(0, "First", [&](IDrawTarget&) {
    ran += "1";
    // Takes itself and the broken pass away and adds one: this run goes on with the passes it
    // started with; the next one has the new list.
    pipeline.RemovePass(first);
    pipeline.RemovePass(second);
    pipeline.AddPass(30, "Late", [&](IDrawTarget&) { ++late; });
  });
  {
    testing_support::ExpectLoggedError claim("render pass (removed)");
    pipeline.Run(target);
  }
  EXPECT_EQ(ran, "123");
  EXPECT_EQ(late, 0);
  ran.clear();
  pipeline.Run(target);
  EXPECT_EQ(ran, "3");
  EXPECT_EQ(late, 1);
}

TEST(RenderPipeline, AFaultyPassIsLoggedWithItsName) {
  RenderPipeline pipeline;
  NoTarget target;
  pipeline.AddPass(0, "ui canvas Hud", [](IDrawTarget&) { throw std::runtime_error("broken"); });
  testing_support::ExpectLoggedError claim("render pass ui canvas Hud");
  pipeline.Run(target);
}

}  // namespace
