/*
 * Reads a battle scene's map, keeps it in the world's table and checks that a match can be played
 * on it. ReadBattleMap fills the map part by part, and LoadBattleMap caches the result from the
 * scene's own data or the map's file. The first CheckBattleMap judges the map by itself; the
 * second runs the first and adds what depends on building sizes, colliders and the arena board.
 * RegisterBattleMapCheck gathers those from the tables and runs the second check on each battle
 * scene the runtime has.
 */
#include "battle/scene/BattleMap.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "battle/arena/ArenaTemplates.h"
#include "battle/board/BoardTemplates.h"
#include "battle/opponent/PathEnemy.h"
#include "battle/records/HouseSaver.h"
#include "battle/records/TypeCard.h"
#include "battle/rules/BattleDataCheck.h"
#include "battle/scene/BattleScene.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/flow/SceneReferences.h"

namespace zonehold {

using engine::Vec2;

namespace {

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string Text(Vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
  return buf;
}

}  // namespace

// The box is centred on its position, and the margin widens it on all four sides with square
// corners. A 4 by 2 forest at (0, 0) with a margin of 1 covers x from -3 to 3 and y from -2 to 2.
bool BattleForest::Covers(Vec2 p, float margin) const {
  return std::fabs(p.x - at.x) <= size.x / 2 + margin && std::fabs(p.y - at.y) <= size.y / 2 + margin;
}

std::string BattleMapFile(int buildIndex) { return "scenes/Map" + std::to_string(buildIndex) + ".json"; }

BattleMap ReadBattleMap(const engine::DataReader& r, int buildIndex) {
  using engine::DataRange;
  // Positions stay within kMapReach, while a width or height may run to twice its maximum; the 0.1
  // floor keeps a forest's box from being empty.
  const DataRange at = kMapReach, size{0.1, 2 * kMapReach.max};
  BattleMap map;
  map.buildIndex = buildIndex;
  // Set before the read so that the map has a name even when the data gives none.
  map.name = "Map" + std::to_string(buildIndex);
  r.Get("name", map.name);
  engine::ReadSceneIdentity(r, "Map" + std::to_string(buildIndex), buildIndex);
  engine::DataReader corners = r.Child("corners");
  corners.Get("min", map.cornerMin, at);
  corners.Get("max", map.cornerMax, at);
  engine::DataReader bases = r.Child("bases");
  Vec2 p;
  // A base is set only after a successful read; otherwise it stays empty, which CheckBattleMap
  // reports.
  if (bases.Get("my", p, at)) map.baseMy = p;
  if (bases.Get("enemy", p, at)) map.baseEnemy = p;
  engine::DataReader spots = r.Child("spots");
  if (spots.Size() > kMaxMapItems) r.Report("spots", "has " + std::to_string(spots.Size()) + " spots, more than " +
                                                      std::to_string(kMaxMapItems));
  // An overlong list is reported above, and its first kMaxMapItems entries are still read, which
  // bounds the work.
  for (size_t i = 0; i < spots.Size() && i < kMaxMapItems; ++i) {
    engine::DataReader s = spots.At(i);
    BattleSpot spot;
    float x = 0, y = 0;
    // A single & does not short-circuit, so all three fields are read even when the first fails;
    // the spot is kept only when each one succeeded.
    if (s.Get("kind", spot.kind) & s.Get("x", x, at) & s.Get("y", y, at)) {
      spot.at = {x, y};
      map.spots.push_back(spot);
    }
  }
  if (r.Has("forests")) {
    engine::DataReader forests = r.Child("forests");
    if (forests.Size() > kMaxMapItems)
      r.Report("forests", "has " + std::to_string(forests.Size()) + " forests, more than " + std::to_string(kMaxMapItems));
    for (size_t i = 0; i < forests.Size() && i < kMaxMapItems; ++i) {
      engine::DataReader f = forests.At(i);
      BattleForest forest;
      // As with the spots, all four numbers are read, and a forest with a bad one is dropped whole
      // instead of being kept with a default size or place.
      if (f.Get("x", forest.at.x, at) & f.Get("y", forest.at.y, at) & f.Get("w", forest.size.x, size) &
          f.Get("h", forest.size.y, size))
        map.forests.push_back(forest);
    }
  }
  if (r.Has("board")) {
    engine::DataReader board = r.Child("board");
    board.GetReference("template", map.board, {"template", {ArenaTemplates::kBoardKind}, "the match stands its arena there"});
    board.Get("x", map.boardAt.x, at);
    board.Get("y", map.boardAt.y, at);
  }
  if (r.Has("camera")) {
    engine::DataReader camera = r.Child("camera");
    // The view opens at its start size, and a pinch zooms it between the least and the most.
    float start = map.orthoStart, least = map.orthoMin, most = map.orthoMax;
    camera.GetOptional("orthoStart", start, {0.5, kMapSquare.max});
    camera.GetOptional("orthoMin", least, {0.5, kMapSquare.max});
    camera.GetOptional("orthoMax", most, {0.5, kMapSquare.max});
    // The locals began at the map's defaults, so a camera that gives only some sizes is compared
    // with the defaults for the rest. The three are taken together or not at all: a least of 8
    // with a start of 6 changes none of them.
    if (camera.Ordered({{"orthoMin", least}, {"orthoStart", start}, {"orthoMax", most}})) {
      map.orthoStart = start;
      map.orthoMin = least;
      map.orthoMax = most;
    }
  }
  if (r.Has("grid")) r.Child("grid").GetOptional("step", map.gridStep, {0.1, 100});
  // Each card number has to name a card row; how many cards the tray holds is left to
  // CheckBattleMap.
  if (r.Get("tray", map.tray, {0, 1000}))
    for (size_t i = 0; i < map.tray.size(); ++i)
      r.Refers("tray[" + std::to_string(i) + "]", std::to_string(map.tray[i]), BattleDataCheck::CardRow("the tray sells it"));
  r.GetReference("resultScene", map.resultScene, SceneNeed({kBootScene, kMetaScene}, "the result window's Continue loads it"),
                 false);
  // The points are required of the tutorial scene only; another map that carries them has them
  // read and checked as well.
  if (buildIndex == kTutorialBattleScene && !r.Has("tutorial"))
    r.Report("tutorial", "missing: the tutorial match guides its three builds to these points");
  if (r.Has("tutorial")) {
    engine::DataReader t = r.Child("tutorial");
    BattleTutorial tutorial;
    // All three points or none: the tutorial stays unset when one of them cannot be read.
    if (t.Get("sklad1", tutorial.sklad1, at) & t.Get("beacon", tutorial.beacon, at) & t.Get("sklad2", tutorial.sklad2, at))
      map.tutorial = tutorial;
  }
  r.WarnUnknownKeys();
  return map;
}

namespace {

// The map of `buildIndex` read once per world from `json` (null: the file is missing, reported).
const BattleMap& CachedMap(engine::EditorData& data, int buildIndex, std::shared_ptr<const nlohmann::json> json) {
  const std::string file = BattleMapFile(buildIndex);
  // The reader runs only when the table holds no map for this file, so whichever LoadBattleMap
  // comes first decides whether the scene's data or the file is the source.
  return data.Table<BattleMap>(file, [&](engine::EditorData& d) {
    if (!json) json = d.Find(file);
    if (!json) {
      // A missing file still gives a map with its number and name, so callers get a valid
      // reference, and its empty bases then show up in the check.
      BattleMap none;
      none.buildIndex = buildIndex;
      none.name = "Map" + std::to_string(buildIndex);
      return none;
    }
    return ReadBattleMap(d.Reader(*json, file), buildIndex);
  });
}

}  // namespace

const BattleMap& LoadBattleMap(engine::EditorData& data, int buildIndex) {
  return CachedMap(data, buildIndex, nullptr);
}

const BattleMap& LoadBattleMap(const engine::Scene& scene) {
  std::shared_ptr<const nlohmann::json> json;
  // An aliasing pointer with an empty owner: it is not null, yet it neither owns nor deletes the
  // scene's data. It is good only while the scene lives, which covers the read made inside this
  // call.
  if (scene.HasData()) json = std::shared_ptr<const nlohmann::json>(std::shared_ptr<void>(), &scene.Data());
  return CachedMap(scene.runtime().editorData(), scene.BuildIndex(), json);
}

// Gathers every problem instead of stopping at the first, each starting with the map's file name.
// An empty result means that this check found nothing.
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
  if (map.board.empty()) bad("has no arena board (board.template)");  // (what it names, the check of references holds)
  if (map.tray.size() != 4) bad("tray has " + std::to_string(map.tray.size()) + " cards, not 4");

  // The opponent's grid: rows and columns of `step` over the map, its flood starting at its base.
  if (!(map.gridStep > 0)) {
    // The negated test catches a NaN step too; the row count in the other branch divides by the
    // step.
    bad("grid.step is not above 0");
  } else {
    // Corners at y -20 and 20 with a step of 0.5 give 80 rows. The test below is negated so that a
    // NaN count is reported as well.
    float rows = std::floor((map.cornerMax.y - map.cornerMin.y) / map.gridStep);
    if (!(rows < 1000))  // as a float: a map past any long long (or of no finite size) is named too
      bad("has " + (rows < 1e18f ? std::to_string(static_cast<long long>(rows)) : engine::Format("{}", rows)) +
          " grid rows, not fewer than 1000");
    if (map.baseEnemy) {
      const Vec2 base = *map.baseEnemy;
      // About 0.707 of a step is half the diagonal of a grid cell, the farthest a point can lie
      // from its nearest node, so the base is kept at least that far out of a forest's box.
      for (const BattleForest& f : map.forests)
        if (f.Covers(base, 0.707f * map.gridStep))
          bad("the opponent's base " + Text(base) + " lies under the forest at " + Text(f.at));
      // Measured in a straight line, not along a path: with a step of 0.5 a spot may lie up to 25
      // from the base.
      for (const BattleSpot& s : map.spots)
        if (Distance(s.at, base) > 50 * map.gridStep)
          bad("spot at " + Text(s.at) + " lies more than 50 grid nodes from the opponent's base");
    }
  }
  if (map.cornerMax.x <= map.cornerMin.x || map.cornerMax.y <= map.cornerMin.y) bad("corners.max is not above corners.min");
  // The opponent's grid covers the corners only: a base outside has no node to flood from.
  auto inside = [&](Vec2 p) {
    // A base exactly on the border counts as inside.
    return p.x >= map.cornerMin.x && p.x <= map.cornerMax.x && p.y >= map.cornerMin.y && p.y <= map.cornerMax.y;
  };
  // A missing base was reported at the top, so it is passed over here.
  for (auto [name, base] : {std::pair{"bases.my", map.baseMy}, std::pair{"bases.enemy", map.baseEnemy}})
    if (base && !inside(*base))
      bad(std::string(name) + " " + Text(*base) + " lies outside the corners " + Text(map.cornerMin) + " to " +
          Text(map.cornerMax));

  if (map.tutorial && map.baseMy) {
    // The base's first zone; the warehouses reach a spot within 4.
    constexpr float kStartZone = 6, kSpotReach = 4;
    const BattleTutorial& t = *map.tutorial;
    for (auto [name, p] : {std::pair{"sklad1", t.sklad1}, std::pair{"beacon", t.beacon}, std::pair{"sklad2", t.sklad2}}) {
      // With a zone of 6 a build point may lie at most 5 from the base, which leaves one unit to
      // the zone's edge.
      if (Distance(p, *map.baseMy) > kStartZone - 1)
        bad(std::string("tutorial.") + name + " " + Text(p) + " is not inside the starting zone");
      for (const BattleForest& f : map.forests)
        if (f.Covers(p, 1)) bad(std::string("tutorial.") + name + " " + Text(p) + " lies in a forest");
    }
    // Only the two warehouses need a spot in reach, and one of any kind is enough; the beacon
    // needs none.
    for (auto [name, p] : {std::pair{"sklad1", t.sklad1}, std::pair{"sklad2", t.sklad2}}) {
      bool reach = false;
      for (const BattleSpot& s : map.spots) reach |= Distance(s.at, p) <= kSpotReach;
      if (!reach) bad(std::string("tutorial.") + name + " " + Text(p) + " has no spot within 4");
    }
  }
  return problems;
}

namespace {

// Whether a circle of `radius` at `p` reaches into the box of `f`.
bool Reaches(const BattleForest& f, Vec2 p, float radius) {
  // On each axis this is how far the point lies outside the box, or 0 within its span. For a 4 by
  // 2 box at (0, 0) and a point at (5, 3), dx is 3 and dy is 2, so the squared distance is 13: a
  // radius of 4 reaches the box and a radius of 3 does not. Just touching counts as reaching.
  const float dx = std::max(std::fabs(p.x - f.at.x) - f.size.x / 2, 0.0f);
  const float dy = std::max(std::fabs(p.y - f.at.y) - f.size.y / 2, 0.0f);
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

std::vector<std::string> CheckBattleMap(const BattleMap& map, const BattleMapSurroundings& around) {
  std::vector<std::string> problems = CheckBattleMap(map, around.templateKnown);
  auto bad = [&](const std::string& what) { problems.push_back(BattleMapFile(map.buildIndex) + ": " + what); };
  // The arena area is described as a forest box so that Reaches can test both alike.
  const BattleForest arena{map.boardAt, {kArenaAreaWidth, kArenaAreaHeight}};
  // The arena takes up ground only when the map names a template that is known.
  const bool board = !map.board.empty() && around.templateKnown && around.templateKnown(map.board);
  for (auto [name, base] : {std::pair{"bases.my", map.baseMy}, std::pair{"bases.enemy", map.baseEnemy}}) {
    if (!base) continue;
    // A base keeps the ground of its building clear: no spot's collider and no forest reaches in.
    // (Spots inside its zone are fine: the tutorial's first warehouse reaches two from there.)
    const std::string on = " lies on " + std::string(name) + " " + Text(*base) + ", whose building keeps " +
                           engine::Format("{}", around.baseRadius) + " clear";
    for (const BattleSpot& s : map.spots) {
      // A spot that just touches the cleared circle passes: with a base radius of 3 and a collider
      // of 1, a centre 3.9 away is reported and one 4 away is not. Without a collider lookup the
      // spot counts as a point.
      const float collider = around.spotCollider ? around.spotCollider(s.kind) : 0;
      if (around.baseRadius > 0 && Distance(s.at, *base) < around.baseRadius + collider)
        bad("spot at " + Text(s.at) + on);
    }
    for (const BattleForest& f : map.forests)
      if (around.baseRadius > 0 && Reaches(f, *base, around.baseRadius)) bad("the forest at " + Text(f.at) + on);
    // Each side's grid (the opponent's, and the mirror player's on the player's side) starts at its
    // base's node: the forests, the arena area and the spots must leave one free near it.
    auto blocked = [&](Vec2 node, float clearance) {
      for (const BattleForest& f : map.forests)
        if (Reaches(f, node, clearance)) return true;
      if (board && Reaches(arena, node, clearance)) return true;
      for (const BattleSpot& s : map.spots) {
        const float collider = around.spotCollider ? around.spotCollider(s.kind) : 0;
        // Here touching is enough to block a node, unlike the building test above, which lets a
        // spot touch the circle.
        if (Distance(s.at, node) <= clearance + collider) return true;
      }
      return false;
    };
    // A step that is not above 0 has already been reported and lays out no grid, so the search is
    // skipped.
    if (map.gridStep > 0 &&
        !PathEnemy::HasFreeNodeNear(map.cornerMin, map.cornerMax, map.gridStep, *base, blocked))
      bad(std::string("grid.step ") + engine::Format("{}", map.gridStep) + " leaves " + name + " " + Text(*base) +
          " no free grid node within " + std::to_string(PathEnemy::kSearchRadius) +
          " steps: forests, spots or the arena area cover every one");
  }
  // The board stands beside the map, where the battle camera shows it apart from the play.
  if (board && around.boardCells) {
    // The board's cell corners are offsets from its position; adding boardAt puts them in map
    // coordinates.
    const Vec2 lo = map.boardAt + around.boardCells->first, hi = map.boardAt + around.boardCells->second;
    // Boxes overlap only when they do so on both axes. The comparisons are strict, so a board
    // sharing an edge with the map passes.
    if (lo.x < map.cornerMax.x && hi.x > map.cornerMin.x && lo.y < map.cornerMax.y && hi.y > map.cornerMin.y)
      bad("board at " + Text(map.boardAt) + " puts its cells " + Text(lo) + " to " + Text(hi) + " on the map " +
          Text(map.cornerMin) + " to " + Text(map.cornerMax));
  }
  return problems;
}

void RegisterBattleMapCheck(engine::Runtime& runtime) {
  // The check holds the runtime by reference and runs later, so the runtime has to outlive it.
  runtime.editorData().RegisterCheck("battle maps", [&runtime](engine::EditorData& data) {
    auto known = [&runtime](const std::string& name) { return runtime.HasTemplate(name); };
    BattleMapSurroundings around;
    around.templateKnown = known;
    std::map<std::string, float> colliders, clear;
    // Without the board table both lookups stay empty, and each spot's collider then counts as 0.
    if (data.Find("templates/board.json", false))
      for (const BoardTemplate& row : BoardTemplates::LoadTables(data)) {
        colliders[row.name] = row.collider;
        // A row keeps clear the larger of its two distances: a radius of 2 with forBuilding at 3
        // gives 3.
        clear[row.name] = std::max(row.radius, row.forBuilding);
      }
    // The largest clearance among the base buildings of both sides becomes the one radius used for
    // either base, so the wider building decides.
    for (const HouseTable& house : HouseSaver::LoadTables(data))
      if (house.typeHouse == TypeHouse::Base)
        for (const std::string& side : {house.gameSubject_my, house.gameSubject_enemy})
          if (clear.count(side)) around.baseRadius = std::max(around.baseRadius, clear[side]);
    // Refers to the local table of colliders, so this lookup must not be kept beyond the check.
    around.spotCollider = [&colliders](const std::string& kind) {
      auto it = colliders.find(kind);
      return it == colliders.end() ? 0.0f : it->second;
    };
    around.boardCells = ArenaTemplates::BoardCells(data);
    std::vector<std::pair<std::string, std::string>> spots;  // template, the map that places it
    // Battle scenes the runtime does not have are skipped, so their map files are not asked for.
    for (int i = kFirstBattleScene; i <= kLastBattleScene; ++i)
      if (runtime.FindScene(i)) {
        const BattleMap& map = LoadBattleMap(data, i);
        for (const std::string& problem : CheckBattleMap(map, around)) data.Report().Problem(problem);
        for (size_t n = 0; n < map.spots.size(); ++n) {
          const BattleSpot& s = map.spots[n];
          // Gathered over all the maps, each with its file name, so that CheckKinds below can say
          // which map placed a template of the wrong kind.
          spots.emplace_back(s.kind, BattleMapFile(i));
          // A registered template that is no board row (an arena cell's piece, a hero) is no spot;
          // a board row of another kind is named by its row below.
          if (known(s.kind) && !colliders.count(s.kind))
            data.Report().Problem(BattleMapFile(i) + ": key \"spots[" + std::to_string(n) + "].kind\" names \"" +
                                  s.kind + "\", a template that is no resource spot (a row of kind \"ResMir\" in "
                                  "templates/board.json)");
        }
      }
    // Each board row is of the kind that the house table and the maps build it as.
    if (data.Find("templates/board.json", false))
      for (const std::string& problem :
           BoardTemplates::CheckKinds(BoardTemplates::LoadTables(data), HouseSaver::LoadTables(data), spots))
        data.Report().Problem(problem);
    if (runtime.FindScene(kFirstBattleScene))
      for (const std::string& problem : CheckBattleBoard(runtime)) data.Report().Problem(problem);
  });
}

}  // namespace zonehold
