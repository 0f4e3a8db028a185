#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleServices.h"

#include "battle/scene/BattleSceneHooks.h"
#include "battle/scene/BattleUi.h"
#include "battle/scene/BoardLooks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/ArenaMM.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/arena/ControllArenaMM.h"
#include "battle/arena/MaterialTable.h"
#include "battle/arena/StoreArenaMM.h"
#include "battle/board/BoardTemplates.h"
#include "battle/board/HouseMM.h"
#include "battle/board/ResMM.h"
#include "battle/board/ResMir.h"
#include "battle/map/CameraMM.h"
#include "battle/map/ForestMM.h"
#include "battle/map/MapTemplates.h"
#include "battle/map/ZonaMM.h"
#include "battle/match/MatchPhases.h"
#include "battle/opponent/PathEnemy.h"
#include "battle/opponent/Enemy2MM.h"
#include "battle/opponent/OpponentWallet.h"
#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "battle/records/HeroSaver.h"
#include "battle/records/HouseSaver.h"
#include "battle/records/ResSaver.h"
#include "battle/rules/ArrowTable.h"
#include "battle/rules/AttackMM.h"
#include "battle/rules/ConfigMM.h"
#include "battle/rules/ConfigManager.h"
#include "battle/rules/GameSettingMM.h"
#include "battle/rules/PlayerWallet.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/render/Camera.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/KeptRoot.h"
#include "framework/flow/SceneNumbers.h"
#include "framework/input/TouchManager.h"
#include "framework/pools/PoolManager.h"
#include "framework/saves/SaverManager.h"
#include "framework/subjects/SubjectManager.h"

namespace zonehold {

using engine::Object;
using engine::Scene;
using engine::Vec2;

namespace {

engine::Vec3 At(Vec2 p) { return {p.x, p.y, 0}; }

// A static trigger area of the layer and tag `name` (Forest, ZonaArena).
void Area(Scene& s, const char* name, Vec2 at, Vec2 size) {
  Object& a = s.CreateObject(name);
  a.SetTag(name);
  // A world without physics (a test's) keeps the area on the default layer.
  if (auto* physics = s.container().TryResolve<engine::Physics2D>()) {
    int layer = physics->Layers().NameToLayer(name);
    if (layer >= 0) a.SetLayer(layer);
  }
  a.transform().SetPosition(At(at));
  a.AddComponent<engine::Body2D>(engine::BodyType2D::Static);
  a.AddComponent<engine::BoxShape2D>(size).SetTrigger(true);
}

// The battle camera: the service with its rig (the real camera and the build and arena views).
void BuildCamera(Scene& s, const BattleMap& map) {
  engine::Runtime& runtime = s.runtime();
  Object& o = s.CreateObject("CameraMM");
  auto& camera = o.AddComponent<CameraMM>();
  camera.orthoSize_START = map.orthoStart;
  camera.orthoSize_MinMax = {map.orthoMin, map.orthoMax};
  camera.posBase_my_x = map.baseMy.value_or(Vec2{}).x;
  if (runtime.HasTemplate(MapTemplates::kCameraRig)) {
    Object& rig = runtime.Instantiate(MapTemplates::kCameraRig, &o);
    if (auto* real = rig.FindInChildren<engine::Camera>(true)) {
      real->object().SetTag("MainCamera");
      real->background = engine::Color{0.16f, 0.27f, 0.16f, 1};
    }
  }
  s.CreateObject("Touch").AddComponent<TouchManager>();
}

// The rules and the stores the match reads: stat rows, records, the arena store.
void BuildRules(Scene& s, engine::EditorData& data) {
  s.CreateObject("Config").AddComponent<ConfigMM>().LoadEditorData(data);
  s.CreateObject("Looks").AddComponent<MaterialTable>();
  Object& savers = s.CreateObject("Savers");
  savers.AddComponent<CardSaver>().xxxTableS = CardSaver::LoadTables(data);
  savers.AddComponent<HouseSaver>().xxxTableS = HouseSaver::LoadTables(data);
  savers.AddComponent<HeroSaver>().xxxTableS = HeroSaver::LoadTables(data);
  savers.AddComponent<ResSaver>().xxxTableS = ResSaver::LoadTables(data);
  savers.AddComponent<SaverManager>();
  s.CreateObject("DataArena").AddComponent<DataArenaMM>().arenaTableS = DataArenaMM::LoadTables(data);
  // The win window's chest line: the chest's picture, and whether a chest place is free.
  s.CreateObject("DataChest").AddComponent<DataChestMM>().chestTableS = DataChestMM::LoadTables(data);
  s.CreateObject("ConfigManager").AddComponent<ConfigManager>();
}

// Every pooled kind the board and the arena ask for: arrows, effects and icons.
void BuildPool(Scene& s, engine::EditorData& data) {
  engine::Runtime& runtime = s.runtime();
  auto arrows = ArrowTable::LoadTables(data);
  ArrowTable::RegisterTemplates(runtime, arrows);
  Object& pool = s.CreateObject("Pool");
  pool.AddComponent<PoolManager>();
  ArrowTable::AddPrototypes(pool, arrows);
  // The arena's effects first; a board effect of a kind the arena has already (a blow, a star
  // burst) is left out, since a pool holds one prototype a kind.
  ArenaTemplates::AddEffectPrototypes(pool);
  std::set<int> kinds;
  for (TypePool kind : ArenaTemplates::EffectKinds(data)) kinds.insert(static_cast<int>(kind));
  for (const BoardTemplate& row : BoardTemplates::LoadTables(data))
    if (row.kind == "Pool" && runtime.HasTemplate(row.name) && !kinds.count(static_cast<int>(row.typePool)))
      runtime.Instantiate(row.name, &pool);
}

// The map itself: its spots, its forest areas and the arena board beside it.
void BuildMap(Scene& s, const BattleMap& map) {
  engine::Runtime& runtime = s.runtime();
  std::map<TypeRes, std::string> glyphs;
  for (const ResTable& row : ResSaver::LoadTables(runtime.editorData())) glyphs[row.typeRes] = row.spriteRes;
  Object& spots = s.CreateObject("Spots");
  for (const BattleSpot& spot : map.spots) {
    if (!runtime.HasTemplate(spot.kind)) continue;  // --check-data names it
    Object& o = runtime.Instantiate(spot.kind, &spots);
    o.transform().SetPosition(At(spot.at));
    if (auto* r = o.GetComponent<ResMir>()) {
      r->posMir2 = spot.at;
      BoardLooks::Dress(o, glyphs[r->typeRes], 1.2f, engine::Color{0.9f, 0.85f, 0.6f, 0.8f}, 5);
    }
  }
  // Forest areas: the forest service plants its trees over them; building and the opponent's
  // path grid keep off them.
  for (const BattleForest& f : map.forests) Area(s, "Forest", f.at, f.size);
  Object& forest = s.CreateObject("ForestMM");
  forest.AddComponent<ForestMM>();
  MapTemplates::AddTrees(forest, runtime.editorData());
  if (!map.board.empty() && runtime.HasTemplate(map.board)) {
    Object& board = runtime.Instantiate(map.board, nullptr, &s);
    board.transform().SetPosition(At(map.boardAt));
    // Nothing is built on the arena, and the opponent's paths go round it.
    Area(s, "ZonaArena", map.boardAt, {kArenaAreaWidth, kArenaAreaHeight});
  }
}

// The match's services, in the order the loading phase starts them.
void BuildServices(Scene& s, const BattleMap& map, const BattleStandIns& standIns) {
  Object& setting = s.CreateObject("GameSetting");
  auto& settings = setting.AddComponent<GameSettingMM>();
  // Each side's wallet: the player's in the main data (beside the match's start resources), the
  // opponent's in its service's counters.
  if (standIns.wallet) standIns.wallet(setting);
  else setting.AddComponent<PlayerWallet>();
  settings.TRF_min = At(map.cornerMin);
  settings.TRF_max = At(map.cornerMax);
  s.CreateObject("Registry").AddComponent<SubjectManager>();
  s.CreateObject("Attack").AddComponent<AttackMM>();
  s.CreateObject("ArenaMM").AddComponent<ArenaMM>();
  s.CreateObject("Cells").AddComponent<ArenaCellMM>();
  s.CreateObject("Controll").AddComponent<ControllArenaMM>();
  s.CreateObject("StoreArena").AddComponent<StoreArenaMM>();
  s.CreateObject("Heroes").AddComponent<ArenaHeroMM>();
  Object& zona = s.CreateObject("Zona");
  if (standIns.zona) standIns.zona(zona);
  else zona.AddComponent<ZonaMM>();
  s.CreateObject("Res").AddComponent<ResMM>();
  auto& houses = s.CreateObject("Houses").AddComponent<HouseMM>();
  houses.posBase_my = At(map.baseMy.value_or(Vec2{}));
  houses.posBase_enemy = At(map.baseEnemy.value_or(Vec2{}));
  Object& enemy = s.CreateObject("Enemy");
  if (standIns.enemy) {
    standIns.enemy(enemy);
    return;
  }
  enemy.AddComponent<Enemy2MM>();
  enemy.AddComponent<OpponentWallet>();
  enemy.AddComponent<PathEnemy>().step = map.gridStep;
}

}  // namespace

void BuildBattlePool(Scene& s) { BuildPool(s, s.runtime().editorData()); }

void BuildBattleServices(Scene& s, const BattleMap& map, const BattleStandIns& standIns) {
  engine::EditorData& data = s.runtime().editorData();
  BuildRules(s, data);
  BuildPool(s, data);
  BuildServices(s, map, standIns);
}

void BuildBattleScene(Scene& s, const BattleMap& map, const BattleStandIns& standIns) {
  engine::Log::Info("battle scene {} ({}): {} spots, {} forests", map.buildIndex, map.name, map.spots.size(),
                    map.forests.size());
  // The phases first among the roots: at the scene's end they exit while every service still lives.
  HodManager& phases = MatchPhases::AddTo(s, nullptr);
  BuildKeptRoot(s);
  phases.mainSceneState = &battle_ui::BuildStates(s);
  BuildCamera(s, map);

  BuildBattleServices(s, map, standIns);
  battle_ui::BuildArenaShop(*s.Find("StoreArena"));
  BuildMap(s, map);
  battle_ui::BuildHud(s);
  battle_ui::BuildCountdown(s);
  battle_ui::BuildTray(s, map);
  battle_ui::BuildFollowers(s);
  battle_ui::BuildWindows(s, map);
  battle_ui::BuildBanners(s);
  if (map.tutorial) battle_ui::BuildTutorial(s, *map.tutorial);
  s.CreateObject("BoardLooks").AddComponent<BoardLooks>();

  // What the world adds to every battle (a run's own player) comes last; most worlds add nothing.
  if (auto* hooks = s.runtime().projectContainer().TryResolve<BattleSceneHooks>()) hooks->Run(s, map);
}

void RegisterBattleScenes(engine::Runtime& runtime) {
  battle_ui::RegisterFollowerTemplates(runtime);
  for (int i = kFirstBattleScene; i <= kLastBattleScene; ++i)
    runtime.RegisterScene(i, "Map" + std::to_string(i),
                          [](Scene& s) { BuildBattleScene(s, LoadBattleMap(s)); });
}

namespace {

constexpr const char* kBoardFile = "templates/board.json";
constexpr const char* kEffectsFile = "templates/arenaEffects.json";
constexpr const char* kArrowsFile = "tables/arrows.json";

}  // namespace

std::vector<std::string> CheckBattleBoard(engine::Runtime& runtime) {
  std::vector<std::string> problems;
  engine::EditorData& data = runtime.editorData();
  if (!data.Find(kBoardFile, false)) return problems;  // a missing file is one line of its own
  const std::vector<BoardTemplate> rows = BoardTemplates::LoadTables(data);
  auto named = [&](const std::string& key, const std::string& what) {
    problems.push_back(std::string(kBoardFile) + ": key \"" + key + "\" " + what);
  };
  // (A row whose name or kind could not be read is named already; what it would have given is not
  // named again.)
  bool unreadRow = false;
  for (const BoardTemplate& row : rows) unreadRow = unreadRow || row.name.empty() || !BoardTemplates::IsKind(row.kind);

  // A warehouse makes workers, a barracks soldiers, from the row its unitTemplate names.
  for (size_t i = 0; i < rows.size(); ++i) {
    TypeHouse house = BoardTemplates::HouseOf(rows[i].kind);
    const char* unit = house == TypeHouse::Sklad ? "Unit_Worker" : house == TypeHouse::Barrack ? "Unit_Soldat" : nullptr;
    if (!unit) continue;
    const std::string key = "[" + std::to_string(i) + "].unitTemplate";
    const std::string& name = rows[i].unitTemplate;
    if (name.empty()) {
      named(key, std::string("missing: a ") + (house == TypeHouse::Sklad ? "warehouse" : "barracks") +
                     " makes its units from a row of kind " + unit);
      continue;
    }
    auto it = std::find_if(rows.begin(), rows.end(), [&](const BoardTemplate& r) { return r.name == name; });
    if (it != rows.end() && it->kind == unit && runtime.HasTemplate(name)) continue;
    if (!unreadRow) named(key, "names \"" + name + "\", which is no row of kind " + unit);
  }

  // The pool holds the arena's effects, the arrows, then the board's pooled rows of the other
  // kinds; the match's services ask it for what they state they take.
  std::set<TypePool> have;
  for (TypePool kind : ArenaTemplates::EffectKinds(data)) have.insert(kind);
  for (const ArrowTable& arrow : ArrowTable::LoadTables(data)) have.insert(arrow.typePool);
  for (const BoardTemplate& row : rows) {
    if (row.kind != "Pool") continue;
    if (row.typePool == TypePool::not_) unreadRow = true;
    if (runtime.HasTemplate(row.name)) have.insert(row.typePool);
  }
  if (unreadRow || have.count(TypePool::not_)) return problems;
  std::set<TypePool> asked;
  auto ask = [&](const PoolManager::Need& need) {
    if (have.count(need.kind) || !asked.insert(need.kind).second) return;
    const bool arrow = IsArrowKind(need.kind);
    problems.push_back(std::string(arrow ? kArrowsFile : kBoardFile) + ": no row of pool kind " +
                       std::to_string(static_cast<int>(need.kind)) + ", which the match asks for (" + need.use + ")" +
                       (arrow ? "" : std::string(" (nor an effect of it in ") + kEffectsFile + ")"));
  };
  for (const PoolManager::Need& need : HouseMM::kPoolNeeds) ask(need);
  for (const PoolManager::Need& need : ArenaHeroMM::kPoolNeeds) ask(need);
  return problems;
}

}  // namespace zonehold
