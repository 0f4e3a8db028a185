#pragma once
// The opponent on the authored fixture map (tests/battle/OpponentFixture.json): the board of
// BoardFixture.h with the map's corners, grid step, bases, resource spots, forest and arena area,
// the game's card rows, the opponent service with its path grid, and a territory of discs in place
// of the zones: each claiming house holds the disc of its row's zone radius around the place it
// claimed from.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/rules/BoardLayers.h"
#include "battle/opponent/EnemyDo.h"
#include "battle/opponent/PathEnemy.h"
#include "battle/records/CardSaver.h"
#include "battle/rules/GameSettingMM.h"
#include "battle/units/HodSub_Unit_Worker_My.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Shape2D.h"
#include "tests/battle/BoardFixture.h"

namespace battle_test {

/// Territory as discs around the claiming houses (in place of the zones' geometry, so a test can
/// draw land by hand); the circle test samples the centre and eight points on the circle, as the
/// real territory does.
struct ZonaDisks : ZonaMM {
  struct Disc {
    const House* house;
    bool isMy;
    engine::Vec2 at;
    float radius;
  };
  std::vector<Disc> discs;
  std::vector<float> radiusOf = std::vector<float>(20, 0);  // by house kind

  void Add_Zona(House& house, bool isMy) override {
    discs.push_back({&house, isMy, house.Pos2(), radiusOf[static_cast<size_t>(house.typeHouse)]});
  }
  void Minus_Zona(House& house, bool isMy) override {
    auto it = std::find_if(discs.begin(), discs.end(), [&](const Disc& d) { return d.house == &house && d.isMy == isMy; });
    if (it != discs.end()) discs.erase(it);
  }
  /// Whether `p` lies in the side's territory, leaving the disc of `without` out.
  bool In(engine::Vec2 p, bool isMy, const House* without = nullptr) const {
    for (const Disc& d : discs) {
      engine::Vec2 v = p - d.at;
      if (d.isMy == isMy && (!without || d.house != without) && v.x * v.x + v.y * v.y <= d.radius * d.radius) return true;
    }
    return false;
  }
  bool Touches(engine::Vec2 p, float radius, bool isMy) const {
    if (In(p, isMy)) return true;
    for (int k = 0; k < 8; ++k) {
      float a = 0.7853982f * static_cast<float>(k);
      if (In({p.x + radius * std::cos(a), p.y + radius * std::sin(a)}, isMy)) return true;
    }
    return false;
  }
  bool IS_InSide(bool isMy, engine::Vec2 p, float r) const override { return r > 0 ? Touches(p, r, isMy) : In(p, isMy); }
};

/// The fixture map as authored.
struct OpponentMap {
  struct Spot {
    std::string name;
    engine::Vec2 pos;
  };
  struct Box {
    engine::Vec2 pos, size;
  };
  engine::Vec3 min{}, max{}, baseMy{}, baseEnemy{};
  float step = 1;
  std::vector<Spot> spots;
  std::vector<Box> forest, arena;

  static engine::Vec2 V2(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }
  static engine::Vec3 V3(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), 0}; }
  static OpponentMap Load(const std::string& file = "OpponentFixture.json") {
    engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/tests/battle");
    nlohmann::json j = *data.Load(file);
    OpponentMap m;
    m.min = V3(j.at("TRF_min"));
    m.max = V3(j.at("TRF_max"));
    m.baseMy = V3(j.at("posBase_my"));
    m.baseEnemy = V3(j.at("posBase_enemy"));
    m.step = j.at("step").get<float>();
    for (const auto& s : j.at("spots")) m.spots.push_back({s.at("template").get<std::string>(), V2(s.at("pos"))});
    for (const auto& f : j.at("forest")) m.forest.push_back({V2(f.at("pos")), V2(f.at("size"))});
    for (const auto& a : j.at("zonaArena")) m.arena.push_back({V2(a.at("pos")), V2(a.at("size"))});
    return m;
  }
  /// What the battle's services read of it: the corners, the bases and the grid step.
  BattleMap Battle() const {
    BattleMap m;
    m.cornerMin = {min.x, min.y};
    m.cornerMax = {max.x, max.y};
    m.baseMy = engine::Vec2{baseMy.x, baseMy.y};
    m.baseEnemy = engine::Vec2{baseEnemy.x, baseEnemy.y};
    m.gridStep = step;
    return m;
  }
};

struct OpponentBoard {
  OpponentMap map;
  bool realZones_;
  Board b;
  /// The scene's card rows, as the opponent reads them.
  CardSaver& cardSaver;
  /// The disc territory, or null on the real zones.
  ZonaDisks* zona = nullptr;
  ZonaMM* zones = nullptr;
  PathEnemy* grid = nullptr;
  GameSettingMM* settings = nullptr;
  std::vector<ResMir*> spots;

  /// The map with its spots and both bases, the opponent set up (its grid flooded) on `seed`; the
  /// territory of discs, or of the real zones.
  explicit OpponentBoard(uint64_t seed = 1, OpponentMap map1 = OpponentMap::Load(), bool realZones = false)
      : map(std::move(map1)), realZones_(realZones),
        b({}, [this](engine::Scene& s) { Build(s); }, map.Battle(), StandIns(realZones)),
        cardSaver(b.t.runtime.ActiveScene()->container().Resolve<CardSaver>()) {
    b.t.runtime.SetSeed(seed);
    zones = b.t.runtime.ActiveScene()->Find("Zona")->GetComponent<ZonaMM>();
    zona = dynamic_cast<ZonaDisks*>(zones);
    if (zona)
      for (const HouseTable& row : b.houseSaver->xxxTableS) zona->radiusOf[static_cast<size_t>(row.typeHouse)] = row.radiusZona;
    else zones->Init();
    grid = b.t.runtime.ActiveScene()->Find("Enemy")->GetComponent<PathEnemy>();
    settings = b.t.runtime.ActiveScene()->Find("GameSetting")->GetComponent<GameSettingMM>();
    for (const OpponentMap::Spot& s : map.spots) spots.push_back(&b.Spot(s.name.c_str(), s.pos));
    b.houses->Init();
    b.enemy->Init();
  }
  ~OpponentBoard() { b.t.EmptyScene(); }

  /// The territory of discs in place of the real zones, unless they are asked for.
  static BattleStandIns StandIns(bool realZones) {
    BattleStandIns standIns;
    if (!realZones) standIns.zona = [](engine::Object& o) { o.AddComponent<ZonaDisks>(); };
    return standIns;
  }
  /// The map's forest and arena areas.
  void Build(engine::Scene& s) {
    auto boxes = [&](const std::vector<OpponentMap::Box>& list, const char* layer) {
      for (const OpponentMap::Box& box : list) {
        engine::Object& o = s.CreateObject(layer);
        o.transform().SetPosition({box.pos.x, box.pos.y, 0});
        o.AddComponent<engine::Body2D>(engine::BodyType2D::Static);
        o.AddComponent<engine::BoxShape2D>(box.size);
        BoardLayers::Set(o, layer);
      }
    };
    boxes(map.forest, "Forest");
    boxes(map.arena, "ZonaArena");
  }

  Enemy2MM& Enemy() { return *b.enemy; }
  /// A player's worker standing at `at`.
  GameSubject& PlayerUnit(engine::Vec2 at) {
    engine::Object& o = b.t.runtime.Instantiate("Unit_Worker", nullptr, b.t.runtime.ActiveScene());
    o.transform().SetPosition({at.x, at.y, 0});
    GameSubject& u = *o.GetComponent<GameSubject>();
    u.Init(true);
    u.hodSub_Controller->SwitchHod<HodSub_Unit_Worker_My>();  // in play, standing
    return u;
  }
  /// The first spot of the map of `kind` in the opponent's order (nearest its base first).
  ResMir* Nearest(TypeRes kind) {
    for (const engine::Handle<ResMir>& h : b.enemy->list_ResMir)
      if (ResMir* r = h.Get(); r && r->typeRes == kind) return r;
    return nullptr;
  }
};

}  // namespace battle_test
