// Replays the seeded zone histories that the region tests and benchmarks use and prints, per
// step, a hash of each side's boundary (segment ends, bit for bit, in list order) and its area.
// Two builds' outputs compared line by line show which steps a change of the geometry moves.
//   history_hash > before.txt   ...   history_hash > after.txt; diff before.txt after.txt
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneHistory.h"

namespace {

using namespace zone_history;

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

uint64_t Bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

uint64_t HashSide(const zonehold::M2SideDraw& side) {
  uint64_t h = 1469598103934665603ull;
  for (const auto& s : side.listM2Segment())
    for (const auto* p : {s->point1.get(), s->point2.get()}) h = Mix(Mix(h, Bits(p->pos2d.x)), Bits(p->pos2d.y));
  return h;
}

void Run(const std::string& name, const std::vector<Step>& history) {
  zonehold::M2Territory t;
  for (size_t i = 0; i < history.size(); ++i) {
    Replay(t, history[i]);
    std::printf("%s %zu %016" PRIx64 " %016" PRIx64 " %.6f %.6f\n", name.c_str(), i, HashSide(t.Side(true)),
                HashSide(t.Side(false)), Area(t.Side(true)), Area(t.Side(false)));
  }
}

}  // namespace

int main() {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  for (uint64_t seed = 1; seed <= 6; ++seed) Run("oracle" + std::to_string(seed), MakeHistory(seed, 40));
  for (uint64_t seed : {3u, 11u, 29u}) Run("rebuild" + std::to_string(seed), MakeHistory(seed, 30, 30.0f, 2));
  for (int zones : {20, 50, 200, 1000})
    Run("bench" + std::to_string(zones),
        MakeHistory(20240 + static_cast<uint64_t>(zones), zones, 8.0f * std::sqrt(float(zones))));
  return 0;
}
