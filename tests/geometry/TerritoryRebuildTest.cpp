// Giving a zone back mends both sides inside the zone (or, where that does not close by itself,
// rebuilds them from their zones, taking up unions kept from earlier rebuilds). Histories that
// give zones back often, and an owner listed twice, are held against the rules on Clipper.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneFamilies.h"

namespace {

using namespace zone_history;
using zonehold::M2Territory;

TEST(TerritoryRebuild, GivingZonesBackAgreesWithClipper) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  // Zones given back from the front, the middle and the end of the lists, with an owner listed
  // twice so one of its zones stays after the first is given back.
  for (uint64_t seed : {3u, 11u, 29u}) {
    std::vector<Step> history = MakeHistory(seed, 30, 30.0f, 2);
    Step twice = history[0];
    twice.center = {twice.center.x + 2, twice.center.y - 1};
    history.insert(history.begin() + 1, twice);
    Step back = twice;
    back.add = false;
    history.push_back(back);
    history.push_back(twice);
    history.push_back(back);
    M2Territory ours;
    ClipperTerritory ref;
    for (size_t i = 0; i < history.size(); ++i) {
      Replay(ours, history[i]);
      ref.Apply(history[i]);
      EXPECT_EQ(CheckStep(ours, ref), "") << "seed " << seed << " step " << i;
    }
  }
}

TEST(TerritoryRebuild, GivingBackOneOfTwoEntriesKeepsTheZone) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  M2Territory t;
  t.Add_Zona(7, true, {0, 0}, 3);
  t.Add_Zona(7, true, {0, 0}, 3);
  t.Add_Zona(8, false, {4, 0}, 3);
  const double before = Area(t.Side(true)), theirs = Area(t.Side(false));
  t.Minus_Zona(7, true);
  EXPECT_NEAR(Area(t.Side(true)), before, 1e-9);
  EXPECT_NEAR(Area(t.Side(false)), theirs, 1e-9);
  t.Minus_Zona(7, true);
  EXPECT_NEAR(Area(t.Side(true)), 0, 1e-9);
  EXPECT_NEAR(Area(t.Side(false)), 27.0, 1e-6);
}

}  // namespace
