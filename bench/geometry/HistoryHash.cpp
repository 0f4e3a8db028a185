// Replays the seeded zone histories that the region tests and benchmarks use and prints, per
// step, a hash of each side's boundary (segment ends, bit for bit, in list order) and its area.
// Two builds' outputs compared line by line show which steps a change of the geometry moves.
//   history_hash > before.txt   ...   history_hash > after.txt; diff before.txt after.txt
// With --check ZONES, it instead replays the families of histories at that many zones against
// Clipper, checking both sides after every step, and prints each history's first fault; with
// --reference it prints Clipper's areas in place of the hashes. With --families ZONES it hashes
// the families of histories (every family and seed, adds only and with removals) at that size.
// With --file PATH it hashes a history kept in a file (tests/geometry/histories); with
// --check-file PATH it replays that history against Clipper and prints every step that goes
// wrong, and the steps that take longest. With --sweep KIND FIRST LAST [FOLDER] it checks the
// seeds FIRST..LAST of one kind of the territory sweep (tests/geometry/ZoneSweeps.h; --kinds
// lists them with the seeds the suite runs and their zones), prints each history that goes wrong
// and keeps it in FOLDER (a file and a README line) as soon as it is found. With --digest KIND
// FIRST LAST it prints one hash per history of those seeds, over both sides' boundaries at every
// step, for comparing two builds over many histories.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "tests/geometry/ZoneSweeps.h"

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

bool g_reference = false;  // print Clipper's areas instead of hashes

void Run(const std::string& name, const std::vector<Step>& history) {
  zonehold::M2Territory t;
  ClipperTerritory ref;
  for (size_t i = 0; i < history.size(); ++i) {
    if (g_reference) {
      ref.Apply(history[i]);
      std::printf("%s %zu - - %.6f %.6f\n", name.c_str(), i, Area(ref.my), Area(ref.enemy));
      continue;
    }
    Replay(t, history[i]);
    std::printf("%s %zu %016" PRIx64 " %016" PRIx64 " %.6f %.6f\n", name.c_str(), i, HashSide(t.Side(true)),
                HashSide(t.Side(false)), Area(t.Side(true)), Area(t.Side(false)));
  }
}

// One hash over both sides' boundaries after every step of the history.
uint64_t Digest(const std::vector<Step>& history) {
  zonehold::M2Territory t;
  uint64_t h = 1469598103934665603ull;
  for (const Step& s : history) {
    Replay(t, s);
    h = Mix(Mix(h, HashSide(t.Side(true))), HashSide(t.Side(false)));
  }
  return h;
}

}  // namespace

int Check(int zones, int seeds) {
  int faults = 0;
  for (int f = 0; f <= static_cast<int>(Family::BigOverSmall); ++f) {
    for (uint64_t seed = 1; seed <= static_cast<uint64_t>(seeds); ++seed) {
      for (const int removeEvery : {0, 3}) {
        const std::vector<Step> steps = MakeFamily(static_cast<Family>(f), seed, zones, removeEvery);
        zonehold::M2Territory ours;
        ClipperTerritory ref;
        std::string fault;
        size_t i = 0;
        for (; i < steps.size() && fault.empty(); ++i) {
          Replay(ours, steps[i]);
          ref.Apply(steps[i]);
          fault = CheckStep(ours, ref);
        }
        std::printf("%-15s seed %d removals %d: %s\n", NameOf(static_cast<Family>(f)), static_cast<int>(seed),
                    removeEvery, fault.empty() ? "ok" : ("step " + std::to_string(i - 1) + ": " + fault).c_str());
        std::fflush(stdout);
        faults += fault.empty() ? 0 : 1;
      }
    }
  }
  return faults == 0 ? 0 : 1;
}

int CheckFile(const std::string& path) {
  const std::vector<Step> steps = LoadHistory(path);
  zonehold::M2Territory ours;
  ClipperTerritory ref;
  int faults = 0;
  std::vector<std::pair<double, size_t>> slow;
  for (size_t i = 0; i < steps.size(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    Replay(ours, steps[i]);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    slow.push_back({ms, i});
    ref.Apply(steps[i]);
    const std::string fault = CheckStep(ours, ref);
    if (!fault.empty()) {
      std::printf("step %zu: %s\n", i, fault.c_str());
      ++faults;
    }
  }
  std::sort(slow.rbegin(), slow.rend());
  for (size_t k = 0; k < std::min<size_t>(5, slow.size()); ++k)
    std::printf("slow step %zu: %.1f ms\n", slow[k].second, slow[k].first);
  std::printf("%d steps of %zu go wrong\n", faults, steps.size());
  return faults == 0 ? 0 : 1;
}

int Sweep(const std::string& name, uint64_t first, uint64_t last, const char* folder) {
  const SweepKind* kind = FindSweepKind(name);
  if (kind == nullptr) {
    std::fprintf(stderr, "no sweep kind %s (--kinds lists them)\n", name.c_str());
    return 2;
  }
  int faults = 0;
  size_t steps = 0;
  for (uint64_t seed = first; seed <= last; ++seed) {
    const std::vector<Step> history = kind->Make(seed);
    steps += history.size();
    const std::string fault = FirstFault(history);
    if (fault.empty()) continue;
    ++faults;
    std::printf("%s seed %llu: %s\n", name.c_str(), static_cast<unsigned long long>(seed), fault.c_str());
    std::fflush(stdout);
    if (folder != nullptr) RecordFailure(folder, *kind, seed, history, fault);
  }
  std::printf("%s seeds %llu-%llu: %llu histories, %zu steps, %d go wrong\n", name.c_str(),
              static_cast<unsigned long long>(first), static_cast<unsigned long long>(last),
              static_cast<unsigned long long>(last - first + 1), steps, faults);
  return faults == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  g_reference = argc >= 2 && std::strcmp(argv[1], "--reference") == 0;
  if (argc >= 3 && std::strcmp(argv[1], "--families") == 0) {
    const int zones = std::atoi(argv[2]);
    for (int f = 0; f <= static_cast<int>(Family::BigOverSmall); ++f)
      for (uint64_t seed = 1; seed <= 3; ++seed)
        for (const int removeEvery : {0, 3})
          Run(std::string(NameOf(static_cast<Family>(f))) + "/" + std::to_string(seed) + "/" + std::to_string(removeEvery),
              MakeFamily(static_cast<Family>(f), seed, zones, removeEvery));
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--file") == 0) {
    Run("file", LoadHistory(argv[2]));
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--kinds") == 0) {
    for (const auto& [kind, seeds] : SweepKinds()) std::printf("%s %d %d\n", kind.name.c_str(), seeds, kind.zones);
    return 0;
  }
  if (argc >= 5 && std::strcmp(argv[1], "--sweep") == 0)
    return Sweep(argv[2], std::strtoull(argv[3], nullptr, 10), std::strtoull(argv[4], nullptr, 10),
                 argc >= 6 ? argv[5] : nullptr);
  if (argc >= 5 && std::strcmp(argv[1], "--digest") == 0) {
    const SweepKind* kind = FindSweepKind(argv[2]);
    if (kind == nullptr) {
      std::fprintf(stderr, "no sweep kind %s (--kinds lists them)\n", argv[2]);
      return 2;
    }
    const uint64_t last = std::strtoull(argv[4], nullptr, 10);
    for (uint64_t seed = std::strtoull(argv[3], nullptr, 10); seed <= last; ++seed)
      std::printf("%s %llu %016" PRIx64 "\n", argv[2], static_cast<unsigned long long>(seed), Digest(kind->Make(seed)));
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--check-file") == 0) return CheckFile(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "--check") == 0) return Check(std::atoi(argv[2]), argc >= 4 ? std::atoi(argv[3]) : 3);
  for (uint64_t seed = 1; seed <= 6; ++seed) Run("oracle" + std::to_string(seed), MakeHistory(seed, 40));
  for (uint64_t seed : {3u, 11u, 29u}) Run("rebuild" + std::to_string(seed), MakeHistory(seed, 30, 30.0f, 2));
  for (int zones : {20, 50, 200, 1000})
    Run("bench" + std::to_string(zones),
        MakeHistory(20240 + static_cast<uint64_t>(zones), zones, 8.0f * std::sqrt(float(zones))));
  return 0;
}
