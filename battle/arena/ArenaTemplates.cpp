#include "battle/arena/ArenaTemplates.h"

#include <limits>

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
#include "engine/ui/Graphic.h"
#include "engine/core/EditorData.h"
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

template <class T>
T Value(const nlohmann::json& j, const char* key, T fallback) {
  if (!j.is_object() || !j.contains(key)) return fallback;
  const auto& v = j[key];
  if constexpr (std::is_same_v<T, bool>) return v.is_boolean() ? v.get<bool>() : fallback;
  else if constexpr (std::is_integral_v<T>) {
    // Only a number the kind can hold: converting one it cannot is undefined.
    if (!v.is_number()) return fallback;
    const double d = v.get<double>();
    if (!(d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max())))
      return fallback;
    return v.is_number_float() ? static_cast<T>(d) : v.get<T>();
  } else if constexpr (std::is_arithmetic_v<T>) return v.is_number() ? v.get<T>() : fallback;
  else return v.is_string() ? v.get<T>() : fallback;
}

std::vector<std::string> Names(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  if (j.is_object() && j.contains(key) && j[key].is_array())
    for (const auto& v : j[key])
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

}  // namespace

void ArenaTemplates::BuildHero(engine::Object& root, const nlohmann::json& data) {
  const float radius = Value(data, "radius", 0.35f);
  auto& gs = root.AddComponent<GameSubject>();
  gs.typeSubject = TypeSubject::Hero;
  gs.isRigidbody2D = gs.isCollider2D = gs.isRot = gs.isMove = gs.isTouch = true;
  gs.speedMove = Value(data, "speedMove", 2.0f);
  auto& body = root.AddComponent<engine::Body2D>();
  body.SetGravityScale(0);
  body.SetFreezeRotation(true);
  body.SetMass(Value(data, "mass", 1.0f));
  body.SetType(engine::BodyType2D::Kinematic);
  root.AddComponent<engine::CircleShape2D>(radius).SetTrigger(true);

  const bool archer = Value(data, "isArcher", false);
  Hero& hero = archer ? static_cast<Hero&>(root.AddComponent<HeroArcher>()) : root.AddComponent<HeroSword>();
  hero.isArcher = archer;
  hero.startRot = Value(data, "startRot", 0.0f);
  hero.typeStats = static_cast<TypeStats>(Value(data, "typeStats", 0));
  hero.myMaterial_my = Names(data, "materials_my");
  hero.myMaterial_enemy = Names(data, "materials_enemy");

  root.AddComponent<HodSub_Controller>();
  root.AddComponent<HodSub_empty>();
  root.AddComponent<HodSub_Hero_Idle>();
  root.AddComponent<HodSub_Hero_Fight>();

  engine::Object& visual = root.scene().CreateObject("Visual", &root);
  hero.gobVIZUAL = &visual;
  engine::Object& model = root.scene().CreateObject("Model", &visual);
  auto& look = model.AddComponent<engine::MeshRenderer>();
  look.SetMesh(engine::Mesh::Disc(radius, archer ? 3 : 8));
  hero.myRendererS.push_back(&look);
  // The level's pips on the shape.
  hero.lookRadius = radius;
  hero.lookSides = archer ? 3 : 8;
  auto& anim = model.AddComponent<Hero_animUnit>();
  if (data.contains("clips") && data["clips"].is_array()) {
    engine::DataReport quiet;
    for (size_t i = 0; i < data["clips"].size(); ++i) {
      engine::AnimationClip clip;
      from_data(engine::DataReader(data["clips"][i], "templates/heroes.json", quiet), clip);
      anim.clips.push_back(std::move(clip));
    }
  }
  anim.clip_idel = Value<std::string>(data, "clip_idel", anim.clip_idel);
  anim.clip_walk = Value<std::string>(data, "clip_walk", anim.clip_walk);
  anim.clip_run = Value<std::string>(data, "clip_run", anim.clip_run);
  anim.clip_attack = Value<std::string>(data, "clip_attack", anim.clip_attack);
}

void ArenaTemplates::BuildBoard(engine::Object& root, const nlohmann::json& data) {
  root.AddComponent<ArenaMir>();
  const float half = Value(data, "cellSize", 2.0f) / 2;
  engine::Mesh square;
  square.vertices = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
  square.triangles = {0, 2, 1, 0, 3, 2};  // clockwise with y up
  auto shared = std::make_shared<const engine::Mesh>(square);
  if (!data.contains("cells") || !data["cells"].is_array()) return;
  int n = 0;
  for (const auto& c : data["cells"]) {
    engine::Object& o = root.scene().CreateObject(Value<std::string>(c, "name", "Cell" + std::to_string(n)), &root);
    ++n;
    o.transform().SetLocalPosition({Value(c, "x", 0.0f), Value(c, "y", 0.0f), 0});
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(shared);
    auto& cell = o.AddComponent<CellOne>();
    cell.isOpen = Value(c, "isOpen", false);
    cell.isMy = Value(c, "isMy", true);
    cell.indexForPrice = Value(c, "indexForPrice", 0);
  }
}

namespace {

engine::Label* AddLabel(engine::Object& button, const char* name, const std::string& text = {}) {
  auto& label = button.scene().CreateObject(name, &button).AddComponent<engine::Label>();
  label.SetText(text);
  return &label;
}

template <class B>
B& AddButton(engine::Object& root, const char* name) {
  engine::Object& o = root.scene().CreateObject(name, &root);
  auto& b = o.AddComponent<B>();
  b.canvasGroup = &o.AddComponent<engine::UiGroup>();
  return b;
}

}  // namespace

void ArenaTemplates::BuildShop(engine::Object& root, const nlohmann::json&) {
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
  auto& vibor = root.AddComponent<UI_viborMerge>();
  vibor.uiArena_butMergeS = &mergeS;
  vibor.uiArena_butMergeE = &mergeE;
}

void ArenaTemplates::BuildEffect(engine::Object& root, const nlohmann::json& data) {
  auto& element = root.AddComponent<TimePoolElem>();
  element._typePool = static_cast<TypePool>(Value(data, "typePool", 0));
  element._countPool = Value(data, "countPool", 4);
  element.timeHide = Value(data, "timeHide", 1.0f);
  auto& burst = root.AddComponent<engine::ParticleBurst>();
  burst.settings.playOnEnable = true;
  burst.settings.count = Value(data, "count", 16);
  burst.settings.lifetime = Value(data, "lifetime", 0.6f);
  burst.settings.sizeStart = Value(data, "size", 0.25f);
  if (data.contains("color") && data["color"].is_array() && data["color"].size() >= 3) {
    const auto& c = data["color"];
    bool numbers = c[0].is_number() && c[1].is_number() && c[2].is_number();
    if (numbers) burst.settings.colorStart = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1};
    burst.settings.colorEnd = burst.settings.colorStart.WithAlpha(0);
  }
}

void ArenaTemplates::AddEffectPrototypes(engine::Object& pool) {
  for (const std::string& name : EffectNames(pool.scene().runtime())) pool.scene().runtime().Instantiate(name, &pool);
}

std::vector<std::string> ArenaTemplates::EffectNames(const engine::Runtime& runtime) {
  std::vector<std::string> names;
  for (const char* n : {"Fx_OpenCell", "Fx_Attack", "Fx_StarBoom"})
    if (runtime.HasTemplate(n)) names.push_back(n);
  return names;
}

void ArenaTemplates::Register(engine::Runtime& runtime) {
  engine::EditorData& data = runtime.editorData();
  runtime.RegisterTemplate("CellOne_Land", [](engine::Object& root, const nlohmann::json&) {
    root.AddComponent<engine::MeshRenderer>();
  });
  if (auto heroes = data.Load("templates/heroes.json", false)) {
    if (heroes->is_object())
      for (auto& [name, row] : heroes->items()) {
        if (!row.is_object()) {
          data.Report().Problem("templates/heroes.json: " + name + " is not an object");
          continue;
        }
        runtime.RegisterTemplate(name, BuildHero, row);
      }
  }
  runtime.RegisterTemplate(kShop, BuildShop);
  if (auto effects = data.Load("templates/arenaEffects.json", false); effects && effects->is_object())
    for (auto& [name, row] : effects->items()) runtime.RegisterTemplate(name, BuildEffect, row);
  if (auto board = data.Load("templates/ArenaBoard.json", false)) runtime.RegisterTemplate(kBoard, BuildBoard, *board);
}

}  // namespace zonehold
