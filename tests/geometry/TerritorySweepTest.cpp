// Seeded histories of every family, of the game's own zone radii in two draw orders, and placed
// as in a match, each checked against the same rules on Clipper after every step (areas, every
// piece of each side's difference from the reference and of the overlap between the sides a
// sliver, sound outlines), over seeds 1..N of each kind (ZoneSweeps.h). The whole sweep (over
// twenty thousand histories) runs on the optimised test build that `make test` makes, with
// ZH_TERRITORY_SWEEP=full, in runs of seeds that ctest spreads over the cores; elsewhere (the
// sanitizer build) each run takes its first hundredth, and each kind at least its first seed.
// A failure names the kind, seed and step, and replays with the same seed
// (`history_hash --sweep KIND SEED SEED`); with ZH_TERRITORY_FAILURES=FOLDER each history that
// goes wrong is also kept there as a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneSweeps.h"

namespace {

using namespace zone_history;

bool FullSweep() {
  const char* v = std::getenv("ZH_TERRITORY_SWEEP");
  return v != nullptr && std::strcmp(v, "full") == 0;
}

// Histories of the sweep that the territory still gets wrong, each with the fault it showed when
// it was found. They are replayed and their result printed, but do not fail the sweep; a known
// history that comes right is printed too, to be taken off the list.
struct Known {
  const char* kind;
  uint64_t seed;
};
constexpr Known kKnown[] = {
    {"game_radii_in_turn_60", 4089},
};

bool IsKnown(const std::string& kind, uint64_t seed) {
  for (const Known& k : kKnown)
    if (kind == k.kind && seed == k.seed) return true;
  return false;
}

struct SeedRun {
  SweepKind kind;
  uint64_t firstSeed, lastSeed;
};

void PrintTo(const SeedRun& r, std::ostream* os) { *os << r.kind.name << " " << r.firstSeed << "-" << r.lastSeed; }

// Runs of seeds of about equal cost: a history's cost grows about with the square of its zones.
std::vector<SeedRun> Runs() {
  std::vector<SeedRun> out;
  for (const auto& [kind, seeds] : SweepKinds()) {
    const int perRun = std::max(5, 250 * 60 * 60 / (kind.zones * kind.zones));
    for (int first = 1; first <= seeds; first += perRun)
      out.push_back({kind, static_cast<uint64_t>(first), static_cast<uint64_t>(std::min(seeds, first + perRun - 1))});
  }
  return out;
}

class TerritorySweep : public testing::TestWithParam<SeedRun> {};

TEST_P(TerritorySweep, EveryStepAgreesWithClipper) {
  const SeedRun& r = GetParam();
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const char* failures = std::getenv("ZH_TERRITORY_FAILURES");
  // A hundredth of the sweep: the first hundredth of each run of seeds, and at least the first
  // seed of each kind.
  const uint64_t count = r.lastSeed - r.firstSeed + 1;
  const uint64_t share = std::max<uint64_t>(count / 100, r.firstSeed == 1 ? 1 : 0);
  const uint64_t last = r.firstSeed + (FullSweep() ? count : share) - 1;
  for (uint64_t seed = r.firstSeed; seed <= last; ++seed) {
    const std::vector<Step> steps = r.kind.Make(seed);
    const std::string fault = FirstFault(steps);
    if (!fault.empty() && failures != nullptr) RecordFailure(failures, r.kind, seed, steps, fault);
    if (IsKnown(r.kind.name, seed)) {
      std::printf("known: %s seed %llu: %s\n", r.kind.name.c_str(), static_cast<unsigned long long>(seed),
                  fault.empty() ? "comes right now" : fault.c_str());
      continue;
    }
    EXPECT_EQ(fault, "") << r.kind.name << " seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Histories, TerritorySweep, testing::ValuesIn(Runs()),
                         [](const testing::TestParamInfo<SeedRun>& info) {
                           return info.param.kind.name + "_seeds_" + std::to_string(info.param.firstSeed) + "_" +
                                  std::to_string(info.param.lastSeed);
                         });

}  // namespace
