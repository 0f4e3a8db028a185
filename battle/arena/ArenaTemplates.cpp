/*
 * Turns the arena's data files into templates the runtime can instantiate. The from_data overloads
 * read and check JSON into plain field structs, and the builders turn a struct into objects and
 * components without looking at JSON again. Register joins the two: it takes the parsed rows from
 * the world's editor data and gives each template function its own copy of its row. BuildHero and
 * BuildBoard reach the same builders from JSON handed to them. The effect names and kinds a pool
 * needs come from one fixed list of names, so a pool's prototypes and its declared kinds agree.
 */
#include "battle/arena/ArenaTemplates.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "battle/map/ArenaMir.h"
#include "battle/arena/CellOne.h"
#include "battle/arena/Hero_animUnit.h"
#include "battle/arena/HeroArcher.h"
#include "battle/arena/HeroSword.h"
#include "battle/arena/HodSub_Hero_Fight.h"
#include "battle/arena/HodSub_Hero_Idle.h"
#include "battle/arena/UIArena_butAddCell.h"
#include "battle/arena/UIArena_butEpick.h"
#include "battle/arena/UIArena_butMergeE.h"
#include "battle/arena/UIArena_butMergeS.h"
#include "battle/arena/UIArena_butSimple.h"
#include "battle/arena/UI_viborMerge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Graphic.h"
#include "engine/core/EditorData.h"
#include "engine/core/Format.h"
#include "engine/tasks/Animation.h"
#include "battle/arena/MaterialTable.h"
#include "framework/pools/TypePool.h"
#include "battle/records/HeroSaver.h"
#include "battle/rules/BattleDataCheck.h"
#include "battle/rules/ConfigMM.h"
#include "battle/rules/TypeStats.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "framework/pools/TimePoolElem.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/saves/TableFile.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

namespace {

// A hero template's fields (templates/heroes.json, one object per template).
struct HeroFields {
  float radius = 0.35f, speedMove = 2, mass = 1, startRot = 0;
  bool isArcher = false;
  TypeStats typeStats = TypeStats::not_;
  std::vector<std::string> materials_my, materials_enemy;
  std::vector<engine::AnimationClip> clips;
  std::optional<std::string> clip_idel, clip_walk, clip_run, clip_attack;  // none: the animator's own
};

// The braces after a field hold its lowest and highest accepted value. Radius and mass start above
// zero because they go straight into a mesh, a shape and a body.
void from_data(const engine::DataReader& r, HeroFields& f) {
  r.Get("radius", f.radius, {0.01, 5});
  r.Get("speedMove", f.speedMove, {0, 50});
  r.Get("mass", f.mass, {0.001, 1000});
  r.Get("startRot", f.startRot, {-360, 360});
  r.Get("isArcher", f.isArcher);
  // The reference to a stats row is declared only when the kind itself could be read.
  if (r.GetKind("typeStats", f.typeStats, kEveryTypeStats))
    r.Refers("typeStats", std::to_string(static_cast<int>(f.typeStats)),
             BattleDataCheck::StatRow(BattleDataCheck::HeroStats(), "a hero fights by its row"));
  // Both lists are read alike, and each entry is declared under its own place, such as
  // materials_my[0], so that a message can point at the exact name.
  for (auto [key, list] : {std::pair{"materials_my", &f.materials_my}, std::pair{"materials_enemy", &f.materials_enemy}})
    if (r.Get(key, *list))
      for (size_t i = 0; i < list->size(); ++i)
        r.Refers(std::string(key) + "[" + std::to_string(i) + "]", (*list)[i], {"look", {}, "a hero of its level wears it"});
  // The clips are optional as a whole; without the key the list stays empty.
  if (r.Has("clips")) {
    engine::DataReader clips = r.Child("clips");
    if (!clips.Json().is_array()) r.Report("clips", "is not a list of clips");
    f.clips.resize(clips.Size());
    for (size_t i = 0; i < clips.Size(); ++i) from_data(clips.At(i), f.clips[i]);
  }
  // Each name is read into a local and stored only when present, so an empty optional keeps its
  // meaning and BuildHeroFrom leaves the animator's own name in place.
  if (std::string n; r.GetOptional("clip_idel", n)) f.clip_idel = n;
  if (std::string n; r.GetOptional("clip_walk", n)) f.clip_walk = n;
  if (std::string n; r.GetOptional("clip_run", n)) f.clip_run = n;
  if (std::string n; r.GetOptional("clip_attack", n)) f.clip_attack = n;
  r.WarnUnknownKeys();
}

// The board's cells (templates/ArenaBoard.json).
struct CellFields {
  std::string name;
  // The cell's centre relative to the board's root, not a position in the world.
  engine::Vec2 at;
  bool isOpen = false, isMy = true;
  int indexForPrice = 0;
};
struct BoardFields {
  // The full edge of a square cell; half of it lies on each side of the cell's centre.
  float cellSize = 2;
  std::vector<CellFields> cells;
};

// The board stands beside the map; its cells lie within a few cells of its centre.
constexpr double kBoardReach = 50;
// Also bounds the pairwise comparison of places below: 64 cells make at most 2016 pairs.
constexpr size_t kMaxCells = 64;

// A cell list of the wrong type or length is reported and ends the reading at once, with no cells.
// A problem within a single cell is reported while the others are still read.
void from_data(const engine::DataReader& r, BoardFields& f) {
  r.Get("cellSize", f.cellSize, {0.1, 10});
  engine::DataReader cells = r.Child("cells");
  if (!cells.Json().is_array()) {
    r.Report("cells", "is not a list of cells");
    return;
  }
  // The count is tested before the resize, so an overlong list is never allocated.
  if (cells.Size() > kMaxCells) {
    r.Report("cells", "has " + std::to_string(cells.Size()) + " cells, more than " + std::to_string(kMaxCells));
    return;
  }
  f.cells.resize(cells.Size());
  for (size_t i = 0; i < cells.Size(); ++i) {
    engine::DataReader c = cells.At(i);
    CellFields& cell = f.cells[i];
    // The index gives an unnamed cell its name: the third cell in the list is Cell2 unless the
    // data says otherwise.
    cell.name = "Cell" + std::to_string(i);
    c.GetOptional("name", cell.name);
    c.Get("x", cell.at.x, {-kBoardReach, kBoardReach});
    c.Get("y", cell.at.y, {-kBoardReach, kBoardReach});
    c.GetOptional("isOpen", cell.isOpen);
    c.GetOptional("isMy", cell.isMy);
    c.Get("indexForPrice", cell.indexForPrice, {0, 100});
    c.WarnUnknownKeys();
    // A cell is a place: a figure in one would stand in the other too.
    for (size_t k = 0; k < i; ++k)
      if (f.cells[k].at.x == cell.at.x && f.cells[k].at.y == cell.at.y)
        c.Report("", "lies at (" + engine::Format("{}, {}", cell.at.x, cell.at.y) + "), as cells[" + std::to_string(k) +
                         "] does");
  }
  // Each side fields its heroes from its open cells: a side with none plays the arena unopposed.
  if (!f.cells.empty())
    for (bool my : {true, false})
      if (std::none_of(f.cells.begin(), f.cells.end(), [my](const CellFields& c) { return c.isOpen && c.isMy == my; }))
        r.Report("cells", std::string("has no open cell of ") + (my ? "the player (isMy true)" : "the opponent (isMy false)") +
                              ": that side fields no hero");
  r.WarnUnknownKeys();
}

// A pooled effect's fields (templates/arenaEffects.json, one object per template).
struct EffectFields {
  TypePool typePool = TypePool::not_;
  int countPool = 4, count = 16;
  float timeHide = 1, lifetime = 0.6f, size = 0.25f;
  // Left empty when the row has no colour; the burst then keeps its own colours.
  std::optional<engine::Color> color;
};

void from_data(const engine::DataReader& r, EffectFields& f) {
  r.GetKind("typePool", f.typePool, kEveryPooledKind);
  r.Get("countPool", f.countPool, {1, 256});
  r.Get("timeHide", f.timeHide, {0.01, 60});
  r.Get("count", f.count, {0, 1000});
  r.Get("lifetime", f.lifetime, {0.01, 60});
  r.Get("size", f.size, {0.001, 10});
  engine::Color c;
  if (r.GetOptional("color", c)) f.color = c;
  r.WarnUnknownKeys();
}

// Whatever from_data reports here goes into a local report that ends with the call, so callers get
// the fields and no message. The struct type chosen for F selects the from_data overload.
template <class F>
F Fields(const nlohmann::json& data, const char* file) {
  F f;
  engine::DataReport quiet;  // a template built from given data: its file was checked when registered
  from_data(engine::DataReader(data, file, quiet), f);
  return f;
}

constexpr const char* kHeroesFile = "templates/heroes.json";
constexpr const char* kEffectsFile = "templates/arenaEffects.json";
constexpr const char* kBoardFile = "templates/ArenaBoard.json";

// Declared ahead because BuildHero calls it above its definition. The unnamed namespace blocks of
// a source file are one and the same, so the later definitions match these declarations.
void BuildHeroFrom(engine::Object& root, const HeroFields& data);
void Board(engine::Object& root, const BoardFields& data);
void Effect(engine::Object& root, const EffectFields& data);

// The templates of one file of named objects (heroes, effects), read once per world.
template <class F>
const std::vector<std::pair<std::string, F>>& NamedRows(engine::EditorData& data, const char* file) {
  return data.Table<std::vector<std::pair<std::string, F>>>(file, [file](engine::EditorData& d) {
    std::vector<std::pair<std::string, F>> rows;
    auto json = d.Find(file);
    // A file that is not there yields no rows, and so no templates are registered from it.
    if (!json) return rows;
    engine::DataReader r = d.Reader(*json, file);
    if (!json->is_object()) {
      r.Report("", "is not an object of named templates");
      return rows;
    }
    for (auto& [name, row] : json->items()) {
      F f;
      // This reader carries the row's name, so problems inside the row are reported under it.
      engine::DataReader one(row, file, d.Report(), name);
      if (!row.is_object()) {
        // A row of the wrong type is reported and skipped; the rows after it are still read.
        r.Report(name, "is not an object");
        continue;
      }
      from_data(one, f);
      rows.emplace_back(name, std::move(f));
    }
    return rows;
  });
}

}  // namespace

// Ends in the same builder as the registered hero templates, so both ways give the same object for
// the same fields.
void ArenaTemplates::BuildHero(engine::Object& root, const nlohmann::json& data) {
  BuildHeroFrom(root, Fields<HeroFields>(data, kHeroesFile));
}

namespace {

// Lays a hero out as root, Visual and Model. The root carries subject, body, shape, logic and
// states; the mesh and the animation sit on Model. ArenaHeroMM places and scales the root, which
// takes the look along with it.
void BuildHeroFrom(engine::Object& root, const HeroFields& data) {
  const float radius = data.radius;
  auto& gs = root.AddComponent<GameSubject>();
  gs.typeSubject = TypeSubject::Hero;
  gs.isRigidbody2D = gs.isCollider2D = gs.isRot = gs.isMove = gs.isTouch = true;
  gs.speedMove = data.speedMove;
  auto& body = root.AddComponent<engine::Body2D>();
  body.SetGravityScale(0);
  body.SetFreezeRotation(true);
  body.SetMass(data.mass);
  // A kinematic body is not pushed by forces or collisions, so the hero moves only where code
  // moves it.
  body.SetType(engine::BodyType2D::Kinematic);
  // As a trigger, the circle reports overlaps without blocking anything.
  root.AddComponent<engine::CircleShape2D>(radius).SetTrigger(true);

  const bool archer = data.isArcher;
  // The cast gives both branches the common type Hero&; references to two sibling classes would
  // not combine in one conditional expression.
  Hero& hero = archer ? static_cast<Hero&>(root.AddComponent<HeroArcher>()) : root.AddComponent<HeroSword>();
  hero.isArcher = archer;
  hero.startRot = data.startRot;
  hero.typeStats = data.typeStats;
  hero.myMaterial_my = data.materials_my;
  hero.myMaterial_enemy = data.materials_enemy;

  // The controller and the states it switches between must all be on the object: ArenaHeroMM asks
  // for the idle state when it places a hero and for the fight state in GoFight.
  root.AddComponent<HodSub_Controller>();
  root.AddComponent<HodSub_empty>();
  root.AddComponent<HodSub_Hero_Idle>();
  root.AddComponent<HodSub_Hero_Fight>();

  engine::Object& visual = root.scene().CreateObject("Visual", &root);
  hero.gobVIZUAL = &visual;
  engine::Object& model = root.scene().CreateObject("Model", &visual);
  auto& look = model.AddComponent<engine::MeshRenderer>();
  // The outline tells the kinds apart: archers are three-sided, sword heroes eight-sided.
  const int sides = archer ? 3 : 8;
  look.SetMesh(engine::Mesh::Disc(radius, sides));
  hero.myRendererS.push_back(&look);
  // The level's pips on the shape.
  hero.lookRadius = radius;
  // The same radius and side count as the mesh above, so the pips fit the outline; change them
  // together.
  hero.lookSides = sides;
  auto& anim = model.AddComponent<Hero_animUnit>();
  anim.clips = data.clips;
  // Only names given in the data replace the animator's defaults.
  if (data.clip_idel) anim.clip_idel = *data.clip_idel;
  if (data.clip_walk) anim.clip_walk = *data.clip_walk;
  if (data.clip_run) anim.clip_run = *data.clip_run;
  if (data.clip_attack) anim.clip_attack = *data.clip_attack;
}

void Board(engine::Object& root, const BoardFields& data) {
  // This is the marker that ArenaMM searches the scene for.
  root.AddComponent<ArenaMir>();
  const float half = data.cellSize / 2;
  engine::Mesh square;
  square.vertices = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
  // The two triangles share the diagonal from corner 0 to corner 2 and together cover the square.
  square.triangles = {0, 2, 1, 0, 3, 2};  // clockwise with y up
  // One mesh serves all the cells, since they have the same size and differ only in position.
  auto shared = std::make_shared<const engine::Mesh>(square);
  for (const CellFields& c : data.cells) {
    engine::Object& o = root.scene().CreateObject(c.name, &root);
    // A local position, so the whole board moves with its root.
    o.transform().SetLocalPosition({c.at.x, c.at.y, 0});
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(shared);
    auto& cell = o.AddComponent<CellOne>();
    cell.isOpen = c.isOpen;
    cell.isMy = c.isMy;
    cell.indexForPrice = c.indexForPrice;
  }
}

}  // namespace

// Gives the lower-left and upper-right corners around all cells. Centres at x -2 and 2 with a cell
// size of 2 reach from -3 to 3, because half a cell is added on each side. A missing file and a
// board without cells both give nothing.
std::optional<std::pair<engine::Vec2, engine::Vec2>> ArenaTemplates::BoardCells(engine::EditorData& data) {
  auto json = data.Find(kBoardFile, false);
  if (!json) return std::nullopt;
  const BoardFields f = Fields<BoardFields>(*json, kBoardFile);
  if (f.cells.empty()) return std::nullopt;
  const float half = f.cellSize / 2;
  // Both corners start at the first cell and not at zero, so a board lying wholly to one side of
  // its centre is not stretched to include it.
  engine::Vec2 lo = f.cells.front().at, hi = lo;
  for (const CellFields& c : f.cells) {
    lo = {std::min(lo.x, c.at.x), std::min(lo.y, c.at.y)};
    hi = {std::max(hi.x, c.at.x), std::max(hi.y, c.at.y)};
  }
  return std::pair{engine::Vec2{lo.x - half, lo.y - half}, engine::Vec2{hi.x + half, hi.y + half}};
}

void ArenaTemplates::BuildBoard(engine::Object& root, const nlohmann::json& data) {
  Board(root, Fields<BoardFields>(data, kBoardFile));
}

namespace {

// The label is a child object of the button; the scene owns it, and the returned pointer only
// refers to it.
engine::Label* AddLabel(engine::Object& button, const char* name, const std::string& text = {}) {
  auto& label = button.scene().CreateObject(name, &button).AddComponent<engine::Label>();
  label.SetText(text);
  return &label;
}

// B must be a component with a canvasGroup member, which is pointed at a group on the same object.
template <class B>
B& AddButton(engine::Object& root, const char* name) {
  engine::Object& o = root.scene().CreateObject(name, &root);
  auto& b = o.AddComponent<B>();
  b.canvasGroup = &o.AddComponent<engine::UiGroup>();
  return b;
}

}  // namespace

// The layout is fixed in code and the data argument is ignored. The label pointers set here are
// how the buttons reach their price texts.
void ArenaTemplates::BuildShop(engine::Object& root, const nlohmann::json&) {
  // A piece of the UI: it fills the canvas element it is put under, which draws it.
  root.AddComponent<engine::UiRect>().Stretch();
  auto& add = AddButton<UIArena_butAddCell>(root, "AddCell");
  add.txt_priceWood = AddLabel(add.object(), "Wood");
  add.txt_priceStone = AddLabel(add.object(), "Stone");
  auto& simple = AddButton<UIArena_butSimple>(root, "Simple");
  simple.txt_priceFood = AddLabel(simple.object(), "Food");
  auto& epic = AddButton<UIArena_butEpick>(root, "Epic");
  epic.txt_priceFood = AddLabel(epic.object(), "Food");
  epic.txt_priceSilk = AddLabel(epic.object(), "Silk", "20");  // the code never writes it
  // Both merge buttons start active, so each runs its start refresh.
  auto& mergeS = AddButton<UIArena_butMergeS>(root, "MergeS");
  mergeS.txt_priceGold = AddLabel(mergeS.object(), "Gold");
  auto& mergeE = AddButton<UIArena_butMergeE>(root, "MergeE");
  mergeE.txt_priceGold = AddLabel(mergeE.object(), "Gold");
  // Added last, because it is given pointers to both merge buttons.
  auto& vibor = root.AddComponent<UI_viborMerge>();
  vibor.uiArena_butMergeS = &mergeS;
  vibor.uiArena_butMergeE = &mergeE;
}

namespace {

void Effect(engine::Object& root, const EffectFields& data) {
  auto& element = root.AddComponent<TimePoolElem>();
  element._typePool = data.typePool;
  element._countPool = data.countPool;
  element.timeHide = data.timeHide;
  auto& burst = root.AddComponent<engine::ParticleBurst>();
  // The burst starts whenever its object is enabled, so a copy needs no separate call to play.
  burst.settings.playOnEnable = true;
  burst.settings.count = data.count;
  burst.settings.lifetime = data.lifetime;
  burst.settings.sizeStart = data.size;
  if (data.color) {
    // The alpha in the data has no effect: a colour given with alpha 0.5 still starts at 1 and
    // fades to 0.
    burst.settings.colorStart = data.color->WithAlpha(1);
    burst.settings.colorEnd = burst.settings.colorStart.WithAlpha(0);
  }
}

}  // namespace

namespace {
// The effects a pool is given, by name; a row of another name is a template nothing pools.
constexpr const char* kPooledEffects[] = {"Fx_OpenCell", "Fx_Attack", "Fx_StarBoom"};
// Used by EffectKinds, while EffectNames walks the same list; a new pooled effect has to be added
// there to reach both.
bool Pooled(const std::string& name) {
  return std::find(std::begin(kPooledEffects), std::end(kPooledEffects), name) != std::end(kPooledEffects);
}
}  // namespace

// Lists the kinds in the order of the file's rows and does not merge duplicates.
std::vector<TypePool> ArenaTemplates::EffectKinds(engine::EditorData& data) {
  std::vector<TypePool> kinds;
  for (const auto& [name, row] : NamedRows<EffectFields>(data, kEffectsFile))
    if (Pooled(name)) kinds.push_back(row.typePool);
  return kinds;
}

// Each prototype is instantiated as a child of the pool object.
void ArenaTemplates::AddEffectPrototypes(engine::Object& pool) {
  for (const std::string& name : EffectNames(pool.scene().runtime())) pool.scene().runtime().Instantiate(name, &pool);
}

// Returns only names that already have a template, so Register has to run first or the list is
// empty.
std::vector<std::string> ArenaTemplates::EffectNames(const engine::Runtime& runtime) {
  std::vector<std::string> names;
  for (const char* n : kPooledEffects)
    if (runtime.HasTemplate(n)) names.push_back(n);
  return names;
}

// Runs before anything asks for an arena template. Heroes and effects get one template per row
// under the row's own name, while the cell piece, the shop and the board have fixed names.
void ArenaTemplates::Register(engine::Runtime& runtime) {
  engine::EditorData& data = runtime.editorData();
  // The looks the arena's data names, by their rows in tables/materials.json.
  data.RegisterReferents(
      "look",
      [&data](const std::string& name) -> std::optional<std::string> {
        // (Without the file, one line of its own, every name is taken for a look.)
        if (data.Find("tables/materials.json", false) && !MaterialTable::Load(data).count(name)) return std::nullopt;
        // The returned text is the kind of thing the name stands for; an empty optional means the
        // name is unknown.
        return "look";
      },
      "which has no row in tables/materials.json");
  runtime.RegisterTemplate(kCellTemplate, [](engine::Object& root, const nlohmann::json&) {
    root.AddComponent<engine::MeshRenderer>();
  });
  runtime.SetTemplateKind(kCellTemplate, ConfigMM::kCellTemplateKind);
  for (const auto& [name, row] : NamedRows<HeroFields>(data, kHeroesFile)) {
    // The row is captured by value, so the template does not depend on how long the table's rows
    // live.
    runtime.RegisterTemplate(name, [row](engine::Object& root, const nlohmann::json&) { BuildHeroFrom(root, row); });
    runtime.SetTemplateKind(name, HeroTable::kTemplateKind);
  }
  runtime.RegisterTemplate(kShop, BuildShop);
  for (const auto& [name, row] : NamedRows<EffectFields>(data, kEffectsFile)) {
    runtime.RegisterTemplate(name, [row](engine::Object& root, const nlohmann::json&) { Effect(root, row); });
    runtime.SetTemplateKind(name, "arena effect");
  }
  const BoardFields& board = data.Table<BoardFields>(kBoardFile, [](engine::EditorData& d) {
    BoardFields f;
    // Without the file the fields keep their defaults, which means a board with no cells.
    if (auto json = d.Find(kBoardFile)) from_data(d.Reader(*json, kBoardFile), f);
    return f;
  });
  // The board's template exists only when its file does, so code that instantiates it can test
  // HasTemplate first.
  if (data.Find(kBoardFile)) {
    // Although board is a reference, this capture copies the fields into the template function.
    runtime.RegisterTemplate(kBoard, [board](engine::Object& root, const nlohmann::json&) { Board(root, board); });
    runtime.SetTemplateKind(kBoard, kBoardKind);
  }
  // --check-data reads the arena's files afresh: what is wrong in them is named there.
  data.RegisterCheck("arena templates", [](engine::EditorData& d) {
    // The rows are not used here; the calls are made for the problems that reading them reports.
    NamedRows<HeroFields>(d, kHeroesFile);
    NamedRows<EffectFields>(d, kEffectsFile);
    if (auto json = d.Find(kBoardFile)) {
      BoardFields f;
      from_data(d.Reader(*json, kBoardFile), f);
    }
    MaterialTable::Load(d);
  });
}

}  // namespace zonehold
