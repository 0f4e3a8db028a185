#include "battle/board/BoardTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "battle/rules/BoardLayers.h"
#include "battle/board/HodSub_HouseEnemy_Barrack.h"
#include "battle/board/HodSub_HouseEnemy_Base.h"
#include "battle/board/HodSub_HouseEnemy_Beacon.h"
#include "battle/board/HodSub_HouseEnemy_Sklad.h"
#include "battle/board/HodSub_HouseEnemy_Tower.h"
#include "battle/board/HodSub_HouseMy_Barrack.h"
#include "battle/board/HodSub_HouseMy_Base.h"
#include "battle/board/HodSub_HouseMy_Beacon.h"
#include "battle/board/HodSub_HouseMy_Sklad.h"
#include "battle/board/HodSub_HouseMy_Tower.h"
#include "battle/board/HodSub_House_FindBuild.h"
#include "battle/board/HouseEnemy_Barrack.h"
#include "battle/board/HouseEnemy_Base.h"
#include "battle/board/HouseEnemy_Beacon.h"
#include "battle/board/HouseEnemy_Sklad.h"
#include "battle/board/HouseEnemy_Tower.h"
#include "battle/board/HouseMy_Barrack.h"
#include "battle/board/HouseMy_Base.h"
#include "battle/board/HouseMy_Beacon.h"
#include "battle/board/HouseMy_Sklad.h"
#include "battle/board/HouseMy_Tower.h"
#include "battle/board/ResMir.h"
#include "battle/board/UI_HP.h"
#include "battle/records/HouseSaver.h"
#include "battle/rules/ArrowTable.h"
#include "battle/rules/BattleDataCheck.h"
#include "battle/rules/TypeStats.h"
#include "battle/units/HodSub_Unit_Soldat_Enemy.h"
#include "battle/units/HodSub_Unit_Soldat_My.h"
#include "battle/units/HodSub_Unit_Worker_Enemy.h"
#include "battle/units/HodSub_Unit_Worker_My.h"
#include "battle/units/Unit2_animUnit.h"
#include "battle/units/Unit_Soldat.h"
#include "battle/units/Unit_Worker.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/render/PathRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/render/RenderApi.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/pools/TypePool.h"
#include "framework/saves/TableFile.h"
#include "framework/subjects/GameSubject.h"
#include "framework/ui/UiBuild.h"

namespace zonehold {

namespace {
// A house, unit or spot is a few world units across (the largest shipped, a base, 1.5); its clearance
// and colliders stay well inside the map's smallest half.
constexpr double kMaxBoardRadius = 10;
}  // namespace

// A row reads the keys its kind builds from: a house its stats, clearance, colliders and (a
// warehouse or barracks) its units' template; a unit its stats, collider and speed; a spot its
// resource and collider; a pooled element its kind, copies, picture and size.
void from_data(const engine::DataReader& r, BoardTemplate& t) {
  r.Get("name", t.name);
  if (!r.Get("kind", t.kind)) return;
  if (!BoardTemplates::IsKind(t.kind)) {
    r.report().Problem(r.FileName() + ": key \"" + r.KeyPath("kind") + "\" is \"" + t.kind +
                       "\", not a known kind: the row makes no template");
    return;
  }
  const TypeHouse house = BoardTemplates::HouseOf(t.kind);
  const bool unit = t.kind == "Unit_Worker" || t.kind == "Unit_Soldat", pool = t.kind == "Pool";
  // A house fights and stands by the row of its kind, a worker and a soldier by their own.
  const TypeStats stats = unit ? (t.kind == "Unit_Worker" ? TypeStats::Unit_Worker : TypeStats::Unit_Sword)
                               : BattleDataCheck::StatsOf(house);
  if ((house != TypeHouse::not_ || unit) && r.GetKind("typeStats", t.typeStats, kEveryTypeStats, false))
    r.Refers("typeStats", std::to_string(static_cast<int>(t.typeStats)),
             BattleDataCheck::StatRow({stats}, "a " + t.kind + " takes its hit points and blows from its row"));
  if (house != TypeHouse::not_) {
    r.GetOptional("radius", t.radius, {0.01, kMaxBoardRadius});
    r.GetOptional("forBuilding", t.forBuilding, {0.01, kMaxBoardRadius});
  }
  if (!pool) r.GetOptional("collider", t.collider, {0.01, kMaxBoardRadius});
  if (house == TypeHouse::Sklad || house == TypeHouse::Barrack) r.GetOptional("unitTemplate", t.unitTemplate);
  if (unit) r.GetOptional("speedMove", t.speedMove, {0, 100});
  if (t.kind == "ResMir" && r.GetKind("typeRes", t.typeRes, kEveryTypeRes))
    r.Refers("typeRes", std::to_string(static_cast<int>(t.typeRes)),
             BattleDataCheck::ResourceRow("a spot is drawn and counted by its resource's row"));
  if (pool) {
    r.GetKind("typePool", t.typePool, kEveryPooledKind);
    r.GetOptional("countPool", t.countPool, {1, kMaxPoolCount});
    r.GetOptional("sprite", t.sprite);
    r.GetOptional("size", t.size, {0.01, 100});
    if (IsTimedEffect(t.typePool)) r.GetOptional("timeHide", t.timeHide, {0.01, 60});
  }
  // Keys that only rows of other kinds read tell of a row given the wrong kind: its template
  // would be built as something else than its users take it for.
  std::string unused;
  for (const char* key : {"typeStats", "radius", "collider", "forBuilding", "unitTemplate", "speedMove", "typeRes",
                          "typePool", "countPool", "sprite", "size", "timeHide"})
    if (r.Has(key) && !r.report().WasAsked(r.FileName(), r.KeyPath(key)))
      unused += (unused.empty() ? "" : ", ") + std::string(key);
  if (!unused.empty())
    r.report().Problem(r.FileName() + ": key \"" + r.KeyPath("kind") + "\" is \"" + t.kind +
                       "\", which has no use for the row's " + unused +
                       ": the row has the wrong kind, or those keys are left over");
  r.WarnUnknownKeys();
}

std::vector<BoardTemplate> BoardTemplates::LoadTables(engine::EditorData& data) {
  return LoadTableFile<BoardTemplate>(data, "templates/board.json");
}

namespace {

using engine::Object;

engine::Object& Child(Object& parent, const char* name) { return parent.scene().CreateObject(name, &parent); }

// A house's or a spot's world canvas is centred on it; a canvas unit is a hundredth of a world unit.
constexpr float kCanvasUnit = 0.01f;
constexpr engine::Color kBarFrame = engine::Color::Rgba8(20, 24, 30, 230);
constexpr engine::Color kBarHealth = engine::Color::Rgba8(90, 220, 110);
constexpr engine::Color kRing = engine::Color::Rgba8(255, 214, 102);

engine::Canvas& WorldCanvas(Object& root) { return ui_build::MakeWorldCanvas(root, "Canvas", {300, 300}, kCanvasUnit); }

// The health bar, `above` world units over the house's middle: a group on its own object (its
// alpha shows and hides the bar), a dark frame, and in it the slider whose fill is the health left.
void AddBar(Object& canvas, float above) {
  using namespace ui_build;
  Object& bar = Element(canvas, "HP", {0.5f, 0.5f}, {0, above / kCanvasUnit}, {170, 26}).object();
  Paint(bar, kBarFrame, false);
  bar.AddComponent<engine::UiGroup>();
  engine::UiRect& track = Fill(bar, "Slider");
  track.SetSizeDelta({-6, -6});
  engine::UiRect& fill = Element(track.object(), "Fill", {0, 0}, {0, 0}, {0, 0});  // the slider stretches it
  Paint(fill.object(), kBarHealth, false);
  auto& slider = track.object().AddComponent<engine::Slider>();
  slider.SetFillRect(&fill);
  slider.SetInteractable(false);
  slider.SetValue(1);
  bar.AddComponent<UI_HP>();
}

// The spawn ring round the house, `radius` world units: a ring filled clockwise from the top while
// a spawn's timer runs, empty between spawns.
engine::Image* AddRing(Object& canvas, float radius) {
  float size = 2 * radius / kCanvasUnit;
  auto& ring = ui_build::Paint(ui_build::Element(canvas, "Ring", {0.5f, 0.5f}, {0, 0}, {size, size}).object(), kRing, false);
  // A headless run has no sprite service: the ring is a plain disc there, which nobody sees.
  if (auto* sprites = canvas.scene().container().TryResolve<engine::ISpriteService>()) ring.SetSprite(sprites->Glyph("◯", 128));
  ring.SetType(engine::ImageType::Filled);
  ring.SetFillMethod(engine::FillMethod::Radial360);
  ring.SetFillOrigin(2);  // the top
  ring.SetFillAmount(0);
  return &ring;
}

// The zone circle of a tower or beacon being placed: a ring on the ground round the house, of the
// radius of the zone its kind will claim. Hidden until placing shows it.
Object& ZoneCircle(Object& root, float radius) {
  constexpr int kSegments = 64;
  Object& circle = Child(root, "ZonaKrug");
  auto& ring = circle.AddComponent<engine::PathRenderer>();
  ring.useWorldSpace = false;
  ring.shape.loop = true;
  ring.shape.width = 0.15f;
  ring.color = engine::Color{0.65f, 0.88f, 1, 0.9f};
  ring.orderInLayer = 6;  // over the territory's outline, under the houses
  std::vector<engine::Vec3> points;
  if (radius > 0)
    for (int i = 0; i < kSegments; ++i) {
      float a = 6.2831853f * static_cast<float>(i) / kSegments;
      points.push_back({radius * std::cos(a), radius * std::sin(a), 0});
    }
  ring.SetPoints(std::move(points));
  circle.SetActive(false);
  return circle;
}

template <class H>
H& HouseRoot(Object& root, const BoardTemplate& t, TypeHouse kind, bool tagged) {
  auto& s = root.AddComponent<GameSubject>();
  s.typeSubject = TypeSubject::House;
  s.isRigidbody2D = true;
  s.isCollider2D = true;
  root.AddComponent<engine::Body2D>(engine::BodyType2D::Static);
  root.AddComponent<engine::CircleShape2D>(t.collider);
  if (tagged) root.SetTag("House");
  auto& h = root.AddComponent<H>();
  h.typeHouse = kind;
  h.typeStats = t.typeStats;
  h.radius = t.radius;
  Object& keep = Child(root, "ForBuilding");
  keep.AddComponent<engine::CircleShape2D>(t.forBuilding).SetTrigger(true);
  BoardLayers::Set(keep, "ForBuilding");
  h.GOB_colliderForBuilding = &keep;
  root.AddComponent<HodSub_Controller>();
  root.AddComponent<HodSub_empty>();
  root.AddComponent<HodSub_House_FindBuild>();
  return h;
}

// Every house has one world canvas: its bar over it, and for the player's warehouse and barracks
// the spawn ring round it (under the bar).
template <class H, class Work>
void House(Object& root, const BoardTemplate& t, TypeHouse kind, bool tagged) {
  H& h = HouseRoot<H>(root, t, kind, tagged);
  Work& w = root.AddComponent<Work>();
  if constexpr (requires { h.unitTemplate; }) h.unitTemplate = t.unitTemplate;
  if constexpr (requires { h.GOB_vizualZonaKrug; }) h.GOB_vizualZonaKrug = &ZoneCircle(root, t.radiusZona);
  engine::Canvas& canvas = WorldCanvas(root);
  if constexpr (std::is_same_v<Work, HodSub_HouseMy_Sklad> || std::is_same_v<Work, HodSub_HouseMy_Barrack>) {
    w.myCanvas = &canvas;
    w.imgKrug = AddRing(canvas.object(), t.radius);
  }
  AddBar(canvas.object(), t.radius + 0.15f);
}

template <class U>
U& UnitRoot(Object& root, const BoardTemplate& t) {
  auto& s = root.AddComponent<GameSubject>();
  s.typeSubject = TypeSubject::Unit;
  s.isRigidbody2D = s.isCollider2D = s.isRot = s.isMove = s.isTouch = true;
  s.speedMove = t.speedMove;
  auto& body = root.AddComponent<engine::Body2D>(engine::BodyType2D::Dynamic);
  body.SetGravityScale(0);
  body.SetFreezeRotation(true);
  root.AddComponent<engine::CircleShape2D>(t.collider);
  auto& u = root.AddComponent<U>();
  u.typeStats = t.typeStats;
  Child(root, "Model").AddComponent<Unit2_animUnit>();
  root.AddComponent<HodSub_Controller>();
  root.AddComponent<HodSub_empty>();
  return u;
}

void Worker(Object& root, const BoardTemplate& t) {
  auto& w = UnitRoot<Unit_Worker>(root, t);
  w.gob_Back_Wood = &Child(root, "Back_Wood");
  w.gob_Back_Package = &Child(root, "Back_Package");
  w.gob_Back_Bag = &Child(root, "Back_Bag");
  root.AddComponent<HodSub_Unit_Worker_My>();
  root.AddComponent<HodSub_Unit_Worker_Enemy>();
}

void Soldier(Object& root, const BoardTemplate& t) {
  UnitRoot<Unit_Soldat>(root, t);
  root.AddComponent<HodSub_Unit_Soldat_My>();
  root.AddComponent<HodSub_Unit_Soldat_Enemy>();
}

void Spot(Object& root, const BoardTemplate& t) {
  auto& s = root.AddComponent<GameSubject>();
  s.typeSubject = TypeSubject::Res;
  s.isInitAwake = true;
  s.isCollider2D = true;
  root.AddComponent<engine::Body2D>(engine::BodyType2D::Static);
  root.AddComponent<engine::CircleShape2D>(t.collider);
  auto& r = root.AddComponent<ResMir>();
  r.typeRes = t.typeRes;
  // The capacity label over the spot on a dark plate of its own object (the label shows and
  // hides its object), on the spot's own world canvas.
  Object& info = ui_build::Element(WorldCanvas(root).object(), "Info", {0.5f, 0.5f}, {0, 125}, {170, 96}).object();
  ui_build::Paint(info, kBarFrame, false);
  auto& label = info.AddComponent<engine::Label>();
  label.SetFontSize(80);
  label.SetAlignment(engine::TextAlign::Center);
  r.txt_info = &label;
  root.AddComponent<HodSub_Controller>();
  root.AddComponent<HodSub_empty>();
}

using Recipe = std::function<void(Object&, const BoardTemplate&)>;

const std::map<std::string, std::pair<TypeHouse, Recipe>>& Recipes() {
  using T = TypeHouse;
  static const std::map<std::string, std::pair<TypeHouse, Recipe>> recipes = {
      {"HouseMy_Base", {T::Base, [](Object& o, const BoardTemplate& t) { House<HouseMy_Base, HodSub_HouseMy_Base>(o, t, T::Base, false); }}},
      {"HouseEnemy_Base", {T::Base, [](Object& o, const BoardTemplate& t) { House<HouseEnemy_Base, HodSub_HouseEnemy_Base>(o, t, T::Base, true); }}},
      {"HouseMy_Sklad", {T::Sklad, [](Object& o, const BoardTemplate& t) { House<HouseMy_Sklad, HodSub_HouseMy_Sklad>(o, t, T::Sklad, false); }}},
      {"HouseEnemy_Sklad", {T::Sklad, [](Object& o, const BoardTemplate& t) { House<HouseEnemy_Sklad, HodSub_HouseEnemy_Sklad>(o, t, T::Sklad, true); }}},
      {"HouseMy_Tower", {T::Tower, [](Object& o, const BoardTemplate& t) { House<HouseMy_Tower, HodSub_HouseMy_Tower>(o, t, T::Tower, false); }}},
      {"HouseEnemy_Tower", {T::Tower, [](Object& o, const BoardTemplate& t) { House<HouseEnemy_Tower, HodSub_HouseEnemy_Tower>(o, t, T::Tower, true); }}},
      {"HouseMy_Barrack", {T::Barrack, [](Object& o, const BoardTemplate& t) { House<HouseMy_Barrack, HodSub_HouseMy_Barrack>(o, t, T::Barrack, false); }}},
      {"HouseEnemy_Barrack", {T::Barrack, [](Object& o, const BoardTemplate& t) { House<HouseEnemy_Barrack, HodSub_HouseEnemy_Barrack>(o, t, T::Barrack, true); }}},
      {"HouseMy_Beacon", {T::Beacon, [](Object& o, const BoardTemplate& t) { House<HouseMy_Beacon, HodSub_HouseMy_Beacon>(o, t, T::Beacon, false); }}},
      {"HouseEnemy_Beacon", {T::Beacon, [](Object& o, const BoardTemplate& t) { House<HouseEnemy_Beacon, HodSub_HouseEnemy_Beacon>(o, t, T::Beacon, true); }}},
      {"Unit_Worker", {T::not_, Worker}},
      {"Unit_Soldat", {T::not_, Soldier}},
      {"ResMir", {T::not_, Spot}},
      {"Pool", {T::not_, [](Object& o, const BoardTemplate& t) { ArrowTable::Build(o, {t.typePool, t.countPool, t.sprite, t.size, t.timeHide}); }}},
  };
  return recipes;
}

}  // namespace

TypeHouse BoardTemplates::HouseOf(const std::string& kind) {
  auto it = Recipes().find(kind);
  return it == Recipes().end() ? TypeHouse::not_ : it->second.first;
}

bool BoardTemplates::IsKind(const std::string& kind) { return Recipes().count(kind) != 0; }

std::vector<std::string> BoardTemplates::CheckKinds(const std::vector<BoardTemplate>& rows,
                                                    const std::vector<HouseTable>& houses,
                                                    const std::vector<std::pair<std::string, std::string>>& spots) {
  std::vector<std::string> problems;
  std::set<size_t> named;
  // `user` takes the row `name` for a row of kind `need`.
  auto use = [&](const std::string& name, const std::string& need, const std::string& user) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const BoardTemplate& r) { return r.name == name; });
    if (it == rows.end() || it->kind == need || !IsKind(it->kind)) return;  // no row, or named by its reader
    const size_t i = static_cast<size_t>(it - rows.begin());
    if (!named.insert(i).second) return;
    problems.push_back("templates/board.json: key \"[" + std::to_string(i) + "].kind\" of \"" + name + "\" is \"" +
                       it->kind + "\", but " + user + ", which needs kind \"" + need + "\"");
  };
  for (size_t i = 0; i < houses.size(); ++i)
    for (bool my : {true, false}) {
      const HouseTable& h = houses[i];
      const char* side = my ? "HouseMy_" : "HouseEnemy_";
      for (const auto& [kind, recipe] : Recipes())
        if (recipe.first == h.typeHouse && h.typeHouse != TypeHouse::not_ && kind.rfind(side, 0) == 0)
          use(my ? h.gameSubject_my : h.gameSubject_enemy, kind,
              "tables/houses.json key \"[" + std::to_string(i) + "]." + (my ? "gameSubject_my" : "gameSubject_enemy") +
                  "\" names it as " + (my ? "the player's" : "the opponent's") + " house of kind " +
                  std::to_string(static_cast<int>(h.typeHouse)));
    }
  for (const auto& [name, file] : spots) use(name, "ResMir", file + " places it as a resource spot");
  return problems;
}

void BoardTemplates::Register(engine::Runtime& runtime, const std::vector<BoardTemplate>& rows,
                              const std::vector<HouseTable>& houses) {
  for (BoardTemplate row : rows) {
    auto it = Recipes().find(row.kind);
    if (it == Recipes().end()) continue;  // named by the row's reader
    for (const HouseTable& house : houses)
      if (house.typeHouse == it->second.first && (house.gameSubject_my == row.name || house.gameSubject_enemy == row.name))
        row.radiusZona = house.radiusZona;
    Recipe recipe = it->second.second;
    runtime.RegisterTemplate(row.name, [recipe, row](Object& root, const nlohmann::json&) { recipe(root, row); });
    runtime.SetTemplateKind(row.name, row.kind);
  }
}

void BoardTemplates::Register(engine::Runtime& runtime) {
  Register(runtime, LoadTables(runtime.editorData()), HouseSaver::LoadTables(runtime.editorData()));
}

}  // namespace zonehold
