#include "battle/scene/BattleMap.h"

#include <cmath>

#include "engine/core/Format.h"

namespace zonehold {

using engine::Vec2;

namespace {

// Reads [x, y] at `key`; reported and none when missing or not two numbers.
std::optional<Vec2> Point(const engine::DataReader& r, const char* key, bool required = true) {
  if (!r.Has(key)) {
    if (required) r.Report(key, "missing");
    return std::nullopt;
  }
  const nlohmann::json& v = r.Json()[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    r.Report(key, "is not a point [x, y]");
    return std::nullopt;
  }
  return Vec2{v[0].get<float>(), v[1].get<float>()};
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string Text(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
  return buf;
}

}  // namespace

bool BattleForest::Covers(Vec2 p, float margin) const {
  return std::fabs(p.x - at.x) <= size.x / 2 + margin && std::fabs(p.y - at.y) <= size.y / 2 + margin;
}

std::string BattleMapFile(int buildIndex) { return "scenes/Map" + std::to_string(buildIndex) + ".json"; }

BattleMap LoadBattleMap(engine::EditorData& data, int buildIndex) {
  BattleMap map;
  map.buildIndex = buildIndex;
  map.name = "Map" + std::to_string(buildIndex);
  const std::string file = BattleMapFile(buildIndex);
  auto json = data.Load(file);
  if (!json) return map;
  engine::DataReader r = data.Reader(*json, file);
  r.Get("name", map.name);
  engine::DataReader corners = r.Child("corners");
  if (auto p = Point(corners, "min")) map.cornerMin = *p;
  if (auto p = Point(corners, "max")) map.cornerMax = *p;
  engine::DataReader bases = r.Child("bases");
  map.baseMy = Point(bases, "my");
  map.baseEnemy = Point(bases, "enemy");
  engine::DataReader spots = r.Child("spots");
  for (size_t i = 0; i < spots.Size(); ++i) {
    engine::DataReader s = spots.At(i);
    BattleSpot spot;
    float x = 0, y = 0;
    if (s.Get("kind", spot.kind) && s.Get("x", x) && s.Get("y", y)) {
      spot.at = {x, y};
      map.spots.push_back(spot);
    }
  }
  if (r.Has("forests")) {
    engine::DataReader forests = r.Child("forests");
    for (size_t i = 0; i < forests.Size(); ++i) {
      engine::DataReader f = forests.At(i);
      BattleForest forest;
      if (f.Get("x", forest.at.x) && f.Get("y", forest.at.y) && f.Get("w", forest.size.x) && f.Get("h", forest.size.y))
        map.forests.push_back(forest);
    }
  }
  if (r.Has("board")) {
    engine::DataReader board = r.Child("board");
    board.Get("template", map.board);
    board.Get("x", map.boardAt.x);
    board.Get("y", map.boardAt.y);
  }
  if (r.Has("camera")) {
    engine::DataReader camera = r.Child("camera");
    camera.GetOptional("orthoStart", map.orthoStart);
    camera.GetOptional("orthoMin", map.orthoMin);
    camera.GetOptional("orthoMax", map.orthoMax);
  }
  if (r.Has("grid")) r.Child("grid").GetOptional("step", map.gridStep);
  r.GetOptional("hearts", map.hearts);
  r.Get("tray", map.tray);
  r.GetOptional("resultScene", map.resultScene);
  if (r.Has("tutorial")) {
    engine::DataReader t = r.Child("tutorial");
    auto a = Point(t, "sklad1"), b = Point(t, "beacon"), c = Point(t, "sklad2");
    if (a && b && c) map.tutorial = BattleTutorial{*a, *b, *c};
  }
  return map;
}

std::vector<std::string> CheckBattleMap(const BattleMap& map,
                                        const std::function<bool(const std::string&)>& templateKnown) {
  std::vector<std::string> problems;
  auto bad = [&](const std::string& what) { problems.push_back(BattleMapFile(map.buildIndex) + ": " + what); };
  if (!map.baseMy) bad("has no base of the player (bases.my)");
  if (!map.baseEnemy) bad("has no base of the opponent (bases.enemy)");
  bool wood = false, stone = false;
  for (const BattleSpot& s : map.spots) {
    wood |= s.kind == "Res_Wood";
    stone |= s.kind == "Res_Stone";
    if (!templateKnown(s.kind)) bad("spot at " + Text(s.at) + " names the template \"" + s.kind + "\", which is not registered");
  }
  if (!wood) bad("has no Res_Wood spot");
  if (!stone) bad("has no Res_Stone spot");
  if (map.board.empty()) bad("has no arena board (board.template)");
  else if (!templateKnown(map.board)) bad("board names the template \"" + map.board + "\", which is not registered");
  if (map.tray.size() != 4) bad("tray has " + std::to_string(map.tray.size()) + " cards, not 4");

  // The opponent's grid: rows and columns of `step` over the map, its flood starting at its base.
  if (!(map.gridStep > 0)) {
    bad("grid.step is not above 0");
  } else {
    float rows = std::floor((map.cornerMax.y - map.cornerMin.y) / map.gridStep);
    if (!(rows < 1000))  // as a float: a map past any long long (or of no finite size) is named too
      bad("has " + (rows < 1e18f ? std::to_string(static_cast<long long>(rows)) : engine::Format("{}", rows)) +
          " grid rows, not fewer than 1000");
    if (map.baseEnemy) {
      const Vec2 base = *map.baseEnemy;
      for (const BattleForest& f : map.forests)
        if (f.Covers(base, 0.707f * map.gridStep))
          bad("the opponent's base " + Text(base) + " lies under the forest at " + Text(f.at));
      for (const BattleSpot& s : map.spots)
        if (Distance(s.at, base) > 50 * map.gridStep)
          bad("spot at " + Text(s.at) + " lies more than 50 grid nodes from the opponent's base");
    }
  }
  if (map.cornerMax.x <= map.cornerMin.x || map.cornerMax.y <= map.cornerMin.y) bad("corners.max is not above corners.min");

  if (map.tutorial && map.baseMy) {
    // The base's first zone; the warehouses reach a spot within 4.
    constexpr float kStartZone = 6, kSpotReach = 4;
    const BattleTutorial& t = *map.tutorial;
    for (auto [name, p] : {std::pair{"sklad1", t.sklad1}, std::pair{"beacon", t.beacon}, std::pair{"sklad2", t.sklad2}}) {
      if (Distance(p, *map.baseMy) > kStartZone - 1)
        bad(std::string("tutorial.") + name + " " + Text(p) + " is not inside the starting zone");
      for (const BattleForest& f : map.forests)
        if (f.Covers(p, 1)) bad(std::string("tutorial.") + name + " " + Text(p) + " lies in a forest");
    }
    for (auto [name, p] : {std::pair{"sklad1", t.sklad1}, std::pair{"sklad2", t.sklad2}}) {
      bool reach = false;
      for (const BattleSpot& s : map.spots) reach |= Distance(s.at, p) <= kSpotReach;
      if (!reach) bad(std::string("tutorial.") + name + " " + Text(p) + " has no spot within 4");
    }
  }
  return problems;
}

}  // namespace zonehold
