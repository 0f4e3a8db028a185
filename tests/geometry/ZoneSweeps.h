#pragma once
// The territory's seeded sweep: kinds of history (every family, the game's radii in two draw
// orders, and match-like histories), the suite's seeds of each in runs that share the machine's
// cores, and a record of each history that goes wrong. Shared by the sweep test and by
// `history_hash --sweep`, which runs any seeds of a kind (scripts/territory_sweep.sh, the long
// sweep).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/geometry/ZoneFamilies.h"

namespace zone_history {

/// The game's zone radii as data/tables/houses.json has them: a tower's 3 three times in five, a
/// base's 6 and a beacon's 6.5 once each.
constexpr float kGameRadii[] = {3, 3, 3, 6, 6.5f};

/// The game's radii in another draw order than MakeGameRadii's: each zone's side, centre and
/// radius drawn in turn from one 32-bit generator by the standard distributions (the radius
/// uniformly one of kGameRadii), and after each addition whether to give back a listed zone (one
/// chance in `removeEvery`) and which.
inline std::vector<Step> MakeGameRadiiInTurn(uint64_t seed, int zones, float spread, int removeEvery) {
  std::mt19937 gen(static_cast<uint32_t>(seed));
  std::uniform_int_distribution<int> coin(0, 1), radius(0, 4), remove(0, removeEvery - 1);
  std::uniform_real_distribution<float> pos(-spread / 2, spread / 2);
  std::vector<Step> steps, listed;
  for (int i = 0; i < zones; ++i) {
    Step s;
    s.owner = static_cast<uint64_t>(i) + 1;
    s.isMy = coin(gen) == 1;
    s.center.x = pos(gen);
    s.center.y = pos(gen);
    s.radius = kGameRadii[radius(gen)];
    steps.push_back(s);
    listed.push_back(s);
    if (listed.size() > 2 && remove(gen) == 0) {
      const size_t k = std::uniform_int_distribution<size_t>(0, listed.size() - 1)(gen);
      Step out = listed[k];
      out.add = false;
      steps.push_back(out);
      listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  return steps;
}

/// Histories placed as in a match, in a square of side `spread`: each side starts from a base of
/// radius 6 a third of the square from the middle (never given back), and each new zone of the
/// game's radii has its centre inside its side's land (as the reference has it), near one of that
/// side's listed zones; after an addition, one chance in two to give back a listed zone other
/// than a base.
inline std::vector<Step> MakeMatchLike(uint64_t seed, int zones, float spread) {
  std::mt19937_64 gen(seed * 9999991 + 5);
  auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(gen); };
  ClipperTerritory ref;
  std::vector<Step> steps, listed;
  auto apply = [&](const Step& s) {
    steps.push_back(s);
    ref.Apply(s);
  };
  for (const bool isMy : {true, false}) {
    Step base;
    base.owner = isMy ? 1 : 2;
    base.isMy = isMy;
    base.center = {0, isMy ? -spread / 3 : spread / 3};
    base.radius = 6;
    apply(base);
    listed.push_back(base);
  }
  for (uint64_t owner = 3; owner <= static_cast<uint64_t>(zones); ++owner) {
    Step s;
    s.owner = owner;
    s.isMy = gen() % 2 == 0;
    s.radius = kGameRadii[gen() % 5];
    std::vector<const Step*> own;
    for (const Step& z : listed)
      if (z.isMy == s.isMy) own.push_back(&z);
    bool placed = false;
    for (int attempt = 0; attempt < 64 && !placed && !own.empty(); ++attempt) {
      const Step& near = *own[gen() % own.size()];
      s.center = {near.center.x + uni(-near.radius, near.radius), near.center.y + uni(-near.radius, near.radius)};
      const zonehold::DVector2 at(static_cast<double>(s.center.x + 500.0f), static_cast<double>(s.center.y + 500.0f));
      placed = std::fabs(s.center.x) <= spread / 2 && std::fabs(s.center.y) <= spread / 2 &&
               Inside(s.isMy ? ref.my : ref.enemy, at);
    }
    if (!placed) continue;
    apply(s);
    listed.push_back(s);
    if (listed.size() > 2 && gen() % 2 == 0) {
      const size_t k = 2 + gen() % (listed.size() - 2);
      Step out = listed[k];
      out.add = false;
      apply(out);
      listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  return steps;
}

/// One kind of history: a family at a size, or the game's radii in one draw order, or match-like.
struct SweepKind {
  std::string name;  // as the sweep's runs and its failures name it
  enum class Draw { Family, GameRadii, GameRadiiInTurn, MatchLike } draw = Draw::Family;
  Family family = Family::Spread;
  int zones = 60, removeEvery = 0;
  float spread = 25;

  std::vector<Step> Make(uint64_t seed) const {
    switch (draw) {
      case Draw::Family: return MakeFamily(family, seed, zones, removeEvery);
      case Draw::GameRadii: return MakeGameRadii(seed, zones, spread, removeEvery);
      case Draw::GameRadiiInTurn: return MakeGameRadiiInTurn(seed, zones, spread, removeEvery);
      case Draw::MatchLike: return MakeMatchLike(seed, zones, spread);
    }
    return {};
  }
};

/// Every kind the sweep runs, each with the number of seeds the suite gives it (1..seeds).
inline std::vector<std::pair<SweepKind, int>> SweepKinds() {
  std::vector<std::pair<SweepKind, int>> out;
  for (int f = 0; f <= static_cast<int>(Family::BigOverSmall); ++f) {
    const Family family = static_cast<Family>(f);
    for (const int removeEvery : {0, 3}) {
      for (const auto& [zones, seeds] : {std::pair{60, 300}, std::pair{200, 30}}) {
        std::string name = std::string(NameOf(family)) + "_" + std::to_string(zones) +
                           (removeEvery ? "_removals" : "_adds");
        for (char& c : name) c = c == '-' ? '_' : c;
        out.push_back({{name, SweepKind::Draw::Family, family, zones, removeEvery, 0}, seeds});
      }
    }
  }
  using D = SweepKind::Draw;
  for (const auto& [draw, prefix] : {std::pair{D::GameRadii, "game_radii_"}, std::pair{D::GameRadiiInTurn, "game_radii_in_turn_"}}) {
    out.push_back({{prefix + std::string("60"), draw, Family::Spread, 60, 3, 25.0f}, 5000});
    out.push_back({{prefix + std::string("100"), draw, Family::Spread, 100, 3, 40.0f}, 1000});
  }
  out.push_back({{"match_like_80", D::MatchLike, Family::Spread, 80, 2, 30.0f}, 2500});
  return out;
}

/// The kind of that name, or nothing.
inline const SweepKind* FindSweepKind(const std::string& name) {
  static const std::vector<std::pair<SweepKind, int>> kinds = SweepKinds();
  for (const auto& k : kinds)
    if (k.first.name == name) return &k.first;
  return nullptr;
}

/// Writes a history in the format LoadHistory reads, with `comment` lines at its head.
inline void SaveHistory(const std::string& path, const std::vector<Step>& steps, const std::vector<std::string>& comment) {
  std::ofstream out(path);
  for (const std::string& line : comment) out << "# " << line << "\n";
  out << "# One step a line: STEP add OWNER SIDE X Y RADIUS | STEP remove OWNER SIDE.\n";
  char buf[160];
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    const char* side = s.isMy ? "my" : "enemy";
    if (s.add)
      std::snprintf(buf, sizeof buf, "%zu add %llu %s %.9g %.9g %.9g\n", i, static_cast<unsigned long long>(s.owner),
                    side, static_cast<double>(s.center.x), static_cast<double>(s.center.y),
                    static_cast<double>(s.radius));
    else
      std::snprintf(buf, sizeof buf, "%zu remove %llu %s\n", i, static_cast<unsigned long long>(s.owner), side);
    out << buf;
  }
}

/// Keeps a history that went wrong in `folder`: a file named after its kind and seed, and a line
/// in the folder's README naming kind, seed and what the check said ("step N: ...").
inline void RecordFailure(const std::string& folder, const SweepKind& kind, uint64_t seed,
                          const std::vector<Step>& steps, const std::string& fault) {
  const std::string file = "territory-" + kind.name + "-seed-" + std::to_string(seed) + ".txt";
  SaveHistory(folder + "/" + file, steps,
              {"Territory history of " + std::to_string(steps.size()) + " steps: " + kind.name + ", seed " +
                   std::to_string(seed) + ".",
               "First fault: " + fault});
  std::ofstream readme(folder + "/README", std::ios::app);
  readme << file << ": " << kind.name << " seed " << seed << ", " << fault << "\n";
}

}  // namespace zone_history
