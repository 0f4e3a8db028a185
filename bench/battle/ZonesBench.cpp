// The territory and the drag (targets, Release): a drag-move frame of a warehouse (two placement
// tests, each a circle overlap and a territory point test, and one nearest-spot search) under
// 20 µs; claiming and giving back a zone with 20 zones a side, outlines redrawn, under 1 ms each.
#include <benchmark/benchmark.h>

#include "tests/battle/DragFixture.h"

using namespace battle_test;

namespace {

void BM_DragMoveFrame(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  DragBoard d;
  for (float x : {-4.0f, 0.0f, 4.0f}) d.b.Spot("Res_Wood", {x, -10});
  d.build->StartProcessMover(*d.tray.at(TypeCard::Sklad));
  const engine::Vec2 a = d.Finger({3, -8}), b = d.Finger({-3, -7});
  bool flip = false;
  for (auto _ : state) {
    d.build->TouchCurrent((flip = !flip) ? a : b);
    benchmark::DoNotOptimize(d.build->Follower());
  }
}
BENCHMARK(BM_DragMoveFrame)->Unit(benchmark::kMicrosecond);

// 20 towers a side in two rows of ten (first argument 0: without
// outlines, to tell the drawing's share), 4 apart, the sides' inner rows 4 apart: zones overlap
// within a side and across the middle.
struct Territory {
  Board b;
  std::vector<House*> mine;
  explicit Territory(bool draw = true) {
    if (draw) b.zona->Init();
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < 10; ++i) {
        const float x = -18.0f + 4.0f * static_cast<float>(i);
        const float y = 2.0f + 4.0f * static_cast<float>(row);
        mine.push_back(&b.Place("HouseMy_Tower", {x, -y}, true));
        b.Place("HouseEnemy_Tower", {x, y}, false);
      }
  }
  // The listed zone at `index`: a rebuild takes up again the unions of the zones before it, so
  // the first (0) is the dearest case, 10 the middle of the player's list.
  House& At(size_t index) { return *b.zona->ListHouse(true).at(index).Get(); }
};

void BM_Minus_Zona(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  Territory t(state.range(0) != 0);
  for (auto _ : state) {
    House& h = t.At(static_cast<size_t>(state.range(1)));
    t.b.zona->Minus_Zona(h, true);
    state.PauseTiming();
    t.b.zona->Add_Zona(h, true);
    state.ResumeTiming();
  }
  state.counters["zones"] = t.b.zona->CountZona(true) + t.b.zona->CountZona(false);
}
BENCHMARK(BM_Minus_Zona)->Args({1, 0})->Args({0, 0})->Args({1, 10})->Unit(benchmark::kMicrosecond);

void BM_Add_Zona(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  Territory t;
  for (auto _ : state) {
    state.PauseTiming();
    House& h = t.At(0);
    t.b.zona->Minus_Zona(h, true);
    state.ResumeTiming();
    t.b.zona->Add_Zona(h, true);
  }
  state.counters["zones"] = t.b.zona->CountZona(true) + t.b.zona->CountZona(false);
}
BENCHMARK(BM_Add_Zona)->Unit(benchmark::kMicrosecond);

}  // namespace
