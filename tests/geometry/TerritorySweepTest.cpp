// Seeded histories of every family, and of the game's own zone radii, each checked against the
// same rules on Clipper after every step (areas, overlap between the sides, sound outlines), over
// seeds 1..N. The whole sweep (about two thousand histories) runs on the optimised test build
// that `make test` makes, with ZH_TERRITORY_SWEEP=full; elsewhere (the sanitizer build) each
// sweep takes its first tenth of the seeds. A failure names the family, seed and step, and
// replays with the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneFamilies.h"

namespace {

using namespace zone_history;

bool FullSweep() {
  const char* v = std::getenv("ZH_TERRITORY_SWEEP");
  return v != nullptr && std::strcmp(v, "full") == 0;
}

// The seeds of one sweep: 1..`last`, or its first tenth (at least one) unless the sweep is full.
uint64_t LastSeed(uint64_t last) { return FullSweep() ? last : std::max<uint64_t>(1, last / 10); }

struct Sweep {
  std::string name;  // the family and its shape, as a failure names it
  std::vector<Step> (*make)(const Sweep&, uint64_t seed);
  Family family;
  int zones, removeEvery;
  float spread;
  uint64_t firstSeed, lastSeed;  // seeds of the whole sweep; a tenth takes the first tenth of these
};

void PrintTo(const Sweep& s, std::ostream* os) { *os << s.name; }

std::vector<Step> OfFamily(const Sweep& s, uint64_t seed) { return MakeFamily(s.family, seed, s.zones, s.removeEvery); }
std::vector<Step> OfGameRadii(const Sweep& s, uint64_t seed) {
  return MakeGameRadii(seed, s.zones, s.spread, s.removeEvery);
}

std::vector<Sweep> Sweeps() {
  std::vector<Sweep> out;
  for (int f = 0; f <= static_cast<int>(Family::BigOverSmall); ++f) {
    const Family family = static_cast<Family>(f);
    for (const int removeEvery : {0, 3}) {
      for (const auto& [zones, seeds] : {std::pair{60, 40}, std::pair{200, 10}}) {
        std::string name = std::string(NameOf(family)) + "_" + std::to_string(zones) +
                           (removeEvery ? "_removals" : "_adds");
        for (char& c : name) c = c == '-' ? '_' : c;
        out.push_back({name, OfFamily, family, zones, removeEvery, 0, 1, static_cast<uint64_t>(seeds)});
      }
    }
  }
  // The game's radii, in runs of a hundred seeds so the runs share the machine's cores.
  for (const auto& [zones, spread, seeds] : {std::tuple{60, 25.0f, 900}, std::tuple{100, 40.0f, 250}}) {
    for (int first = 1; first <= seeds; first += 100) {
      const int last = std::min(seeds, first + 99);
      out.push_back({"game_radii_" + std::to_string(zones) + "_seeds_" + std::to_string(first) + "_" +
                         std::to_string(last),
                     OfGameRadii, Family::Spread, zones, 3, spread, static_cast<uint64_t>(first),
                     static_cast<uint64_t>(last)});
    }
  }
  return out;
}

class TerritorySweep : public testing::TestWithParam<Sweep> {};

TEST_P(TerritorySweep, EveryStepAgreesWithClipper) {
  const Sweep& s = GetParam();
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  // A tenth of the sweep: the first tenth of each run of seeds.
  const uint64_t count = s.lastSeed - s.firstSeed + 1;
  const uint64_t last = s.firstSeed + LastSeed(count) - 1;
  for (uint64_t seed = s.firstSeed; seed <= last; ++seed) {
    const std::string fault = FirstFault(s.make(s, seed));
    EXPECT_EQ(fault, "") << s.name << " seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Histories, TerritorySweep, testing::ValuesIn(Sweeps()),
                         [](const testing::TestParamInfo<Sweep>& info) { return info.param.name; });

}  // namespace
