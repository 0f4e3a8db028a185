// The geometry keeps its recycled blocks, ids and work marks per thread: territories worked on
// at once on several threads come out as one worked on alone.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneHistory.h"

namespace {

using namespace zone_history;

// Every step's boundaries of both sides, end points in list order.
std::vector<double> Trace(const std::vector<Step>& history) {
  std::vector<double> out;
  zonehold::M2Territory t;
  for (const Step& s : history) {
    Replay(t, s);
    for (bool isMy : {true, false}) {
      for (const auto& seg : t.Side(isMy).listM2Segment()) {
        out.push_back(seg->point1->pos2d.x);
        out.push_back(seg->point1->pos2d.y);
      }
      out.push_back(-1);
    }
  }
  return out;
}

TEST(RegionThreads, TerritoriesOnSeveralThreadsAtOnceMatchOneAlone) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const std::vector<Step> history = MakeHistory(17, 30, 30.0f);
  const std::vector<double> alone = Trace(history);
  // Two rounds: the second round's threads take up the blocks the first round's left behind.
  for (int round = 0; round < 2; ++round) {
    std::vector<std::vector<double>> traces(4);
    std::vector<std::thread> threads;
    for (auto& t : traces) threads.emplace_back([&t, &history] { t = Trace(history); });
    for (auto& t : threads) t.join();
    for (const auto& t : traces) EXPECT_EQ(t, alone) << "round " << round;
  }
}

}  // namespace
