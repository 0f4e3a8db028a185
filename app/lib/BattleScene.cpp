#include "app/lib/BattleScene.h"

#include "app/lib/BattleUi.h"
#include "app/lib/BoardLooks.h"
#include "app/lib/MatchLinks.h"
#include "app/lib/MatchPlayer.h"

#include <cmath>
#include <map>
#include <set>
#include <string>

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
#include "battle/map/ZonaMM.h"
#include "battle/match/Hod_Arena.h"
#include "battle/match/Hod_ArenaBattle.h"
#include "battle/match/Hod_Build.h"
#include "battle/match/Hod_BuildTutorial.h"
#include "battle/match/Hod_Loading.h"
#include "battle/match/Hod_Lost.h"
#include "battle/match/Hod_WatingOpponent.h"
#include "battle/match/Hod_Win.h"
#include "battle/match/MatchPhases.h"
#include "battle/opponent/PathEnemy.h"
#include "battle/opponent/Enemy2MM.h"
#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/HeroSaver.h"
#include "battle/records/HouseSaver.h"
#include "battle/records/ResSaver.h"
#include "battle/rules/ArrowTable.h"
#include "battle/rules/AttackMM.h"
#include "battle/rules/ConfigMM.h"
#include "battle/rules/ConfigManager.h"
#include "battle/rules/GameSettingMM.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/render/Camera.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/KeptRoot.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/pools/PoolManager.h"
#include "framework/saves/SaverManager.h"
#include "framework/subjects/SubjectManager.h"

namespace zonehold {

using engine::Object;
using engine::Scene;
using engine::Vec2;

namespace {

engine::Vec3 At(Vec2 p) { return {p.x, p.y, 0}; }

// The camera looks down the z axis at the ground plane z = 0, from above the player's base.
void BuildCamera(Scene& s, const BattleMap& map) {
  Object& cam = s.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  Vec2 base = map.baseMy.value_or(Vec2{});
  cam.transform().SetPosition({base.x, base.y + map.orthoStart * 0.5f, -20});
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.orthographicSize = map.orthoStart;
  camera.background = engine::Color{0.16f, 0.27f, 0.16f, 1};
  cam.AddComponent<CameraMM>();
  auto& link = cam.AddComponent<CameraLink>();
  link.orthoBuild = map.orthoStart;
  link.lookAhead = map.orthoStart * 0.5f;
  link.cornerMin = map.cornerMin;
  link.cornerMax = map.cornerMax;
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
  if (auto effects = data.Load("templates/arenaEffects.json", false); effects && effects->is_object())
    for (auto& [name, row] : effects->items())
      if (row.is_object() && row.contains("typePool") && row["typePool"].is_number_integer())
        kinds.insert(row["typePool"].get<int>());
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
  Object& forests = s.CreateObject("Forests");
  int forestLayer = -1;
  if (auto* physics = s.container().TryResolve<engine::Physics2D>()) forestLayer = physics->Layers().NameToLayer("Forest");
  int n = 0;
  for (const BattleForest& f : map.forests) {
    Object& o = s.CreateObject("Forest" + std::to_string(n++), &forests);
    o.transform().SetPosition(At(f.at));
    if (forestLayer >= 0) o.SetLayer(forestLayer);
    o.AddComponent<engine::BoxShape2D>(f.size).SetTrigger(true);
    // Trees a unit apart over the area, each a little off the grid.
    for (float y = -f.size.y / 2 + 0.5f; y < f.size.y / 2; y += 1.1f)
      for (float x = -f.size.x / 2 + 0.5f; x < f.size.x / 2; x += 1.1f) {
        Object& tree = s.CreateObject("Tree", &o);
        tree.transform().SetLocalPosition({x + 0.15f * std::sin(7 * y), y + 0.15f * std::cos(5 * x), 0});
        BoardLooks::Dress(tree, "🌲", 1.2f, {}, 3);
      }
  }
  if (!map.board.empty() && runtime.HasTemplate(map.board)) {
    Object& board = runtime.Instantiate(map.board, nullptr, &s);
    board.transform().SetPosition(At(map.boardAt));
  }
}

// The match's services, in the order the loading phase starts them.
void BuildServices(Scene& s, const BattleMap& map) {
  auto& settings = s.CreateObject("GameSetting").AddComponent<GameSettingMM>();
  settings.TRF_min = At(map.cornerMin);
  settings.TRF_max = At(map.cornerMax);
  s.CreateObject("Registry").AddComponent<SubjectManager>();
  s.CreateObject("Attack").AddComponent<AttackMM>();
  s.CreateObject("ArenaMM").AddComponent<ArenaMM>();
  s.CreateObject("Cells").AddComponent<ArenaCellMM>();
  s.CreateObject("Controll").AddComponent<ControllArenaMM>();
  Object& storeArena = s.CreateObject("StoreArena");
  storeArena.AddComponent<StoreArenaMM>();
  battle_ui::BuildArenaShop(storeArena);
  s.CreateObject("Heroes").AddComponent<ArenaHeroMM>();
  s.CreateObject("Zona").AddComponent<ZonaMM>();
  s.CreateObject("Res").AddComponent<ResMM>();
  auto& houses = s.CreateObject("Houses").AddComponent<HouseMM>();
  houses.posBase_my = At(map.baseMy.value_or(Vec2{}));
  houses.posBase_enemy = At(map.baseEnemy.value_or(Vec2{}));
  Object& enemy = s.CreateObject("Enemy");
  enemy.AddComponent<Enemy2MM>();
  enemy.AddComponent<PathEnemy>().step = map.gridStep;
  enemy.AddComponent<OpponentLink>();
}

// The phases first among the roots: at the scene's end they exit while every service still lives.
HodManager& BuildPhases(Scene& s) {
  Object& root = s.CreateObject("Phases");
  auto& hods = root.AddComponent<HodManager>();
  root.AddComponent<MatchPhases>();
  root.AddComponent<Hod_Loading>();
  s.CreateObject("Build", &root).AddComponent<Hod_Build>();
  s.CreateObject("BuildTutorial", &root).AddComponent<Hod_BuildTutorial>();
  s.CreateObject("Arena", &root).AddComponent<Hod_Arena>();
  s.CreateObject("Waiting", &root).AddComponent<Hod_WatingOpponent>();
  s.CreateObject("Battle", &root).AddComponent<Hod_ArenaBattle>();
  s.CreateObject("Win", &root).AddComponent<Hod_Win>();
  s.CreateObject("Lost", &root).AddComponent<Hod_Lost>();
  return hods;
}

}  // namespace

void BuildBattleScene(Scene& s, const BattleMap& map) {
  engine::EditorData& data = s.runtime().editorData();
  engine::Log::Info("battle scene {} ({}): {} spots, {} forests", map.buildIndex, map.name, map.spots.size(),
                    map.forests.size());
  HodManager& phases = BuildPhases(s);
  BuildKeptRoot(s);
  battle_ui::BuildStates(s, phases);
  BuildCamera(s, map);

  BuildRules(s, data);
  BuildPool(s, data);
  BuildServices(s, map);
  BuildMap(s, map);
  battle_ui::BuildCountdown(s);
  battle_ui::BuildTray(s, map);
  battle_ui::BuildWindows(s, map);
  battle_ui::BuildBanners(s);
  if (map.tutorial) battle_ui::BuildTutorial(s, *map.tutorial);
  s.CreateObject("BoardLooks").AddComponent<BoardLooks>();

  // A run that plays matches by itself has its player on the player's side.
  if (auto* choice = s.runtime().projectContainer().TryResolve<MatchPlayerChoice>()) {
    Object& player = s.CreateObject("Player");
    player.AddComponent<MatchPlayer>().kind = choice->kind;
    // The mirror player floods a path grid of its own, from its base.
    if (choice->kind == PlayerKind::Mirror) player.AddComponent<PathEnemy>().step = map.gridStep;
  }
}

void RegisterBattleScenes(engine::Runtime& runtime) {
  for (int i = kFirstBattleScene; i <= kLastBattleScene; ++i)
    runtime.RegisterScene(i, "Map" + std::to_string(i),
                          [i](Scene& s) { BuildBattleScene(s, LoadBattleMap(s.runtime().editorData(), i)); });
}

}  // namespace zonehold
