/*
 * Builds a small battle map and brings its houses to work. The builder creates the objects with
 * their services and settings, and leaves the Init calls to a start component. That component
 * finds the objects by name, initialises the map services in a fixed order, then places the houses
 * and starts the camera. The names given in the builder therefore have to match those looked up at
 * the start.
 */
#include "demos/TerritoryScene.h"

#include <map>

#include "demos/SolidMesh.h"
#include "battle/board/House.h"
#include "battle/board/HouseMM.h"
#include "battle/board/ResMM.h"
#include "battle/map/CameraMM.h"
#include "battle/map/ForestMM.h"
#include "battle/map/MapTemplates.h"
#include "battle/map/ZonaMM.h"
#include "battle/records/HouseSaver.h"
#include "battle/rules/AttackMM.h"
#include "battle/rules/ConfigMM.h"
#include "battle/rules/GameSettingMM.h"
#include "battle/rules/PlayerWallet.h"
#include "battle/scene/BattleServices.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/input/TouchManager.h"
#include "framework/saves/DataMainManager.h"
#include "framework/saves/SaverManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/SubjectManager.h"

namespace zonehold {

namespace {

constexpr engine::Color kMy = engine::Color::Rgba8(70, 130, 240), kEnemy = engine::Color::Rgba8(230, 80, 70);

// The fixture has no opponent service: the opponent's side holds what it earns in counters here.
class FixtureOpponentWallet : public SideWalletService {
 public:
  // Marks this purse as the opponent's; it sits on the same object as the player's.
  FixtureOpponentWallet() { isMy = false; }
  float Count(TypeRes typeRes) const override {
    // Looks the type up without adding it, as a const method must; a type that was never added
    // counts as 0.
    auto it = held_.find(typeRes);
    return it == held_.end() ? 0 : it->second;
  }
  // A type seen for the first time starts at 0, so a first add of 5 leaves 5.
  void Add(TypeRes typeRes, float amount) override { held_[typeRes] += amount; }

 protected:
  void Take(TypeRes typeRes, float amount) override { held_[typeRes] -= amount; }

 private:
  std::map<TypeRes, float> held_;
};

// The loading phase's stand-in: the map services in their order, then houses at work.
class TerritoryFixtureStart : public AbstractBehaviour {
 protected:
  void OnStart() override {
    engine::Scene& s = object().scene();
    s.Find("ForestMM")->GetComponent<ForestMM>()->Init();
    s.Find("Zona")->GetComponent<ZonaMM>()->Init();
    s.Find("Houses")->GetComponent<HouseMM>()->Init();  // the bases
    // The side stands both in the template's name and in the flag, and nothing compares the two,
    // so keep them in step.
    struct At {
      const char* name;
      engine::Vec2 at;
      bool isMy;
    } houses[] = {{"HouseMy_Tower", {4, -6}, true},       {"HouseMy_Beacon", {-5, -5}, true},
                  {"HouseMy_Tower", {-1, -1.5f}, true},    {"HouseEnemy_Tower", {2, 1.5f}, false},
                  {"HouseEnemy_Beacon", {-4, 5}, false},   {"HouseEnemy_Tower", {5, 6}, false}};
    // The houses have no looks of their own yet: a disc in the side's colour marks each, under the
    // house, so that it goes when the house dies.
    const auto mark = [&](engine::Object& house, bool isMy, float r) {
      // The position is local, so the mark stays with its house.
      AddSolidMesh(s, "Mark", engine::Mesh::Disc(r, 12), isMy ? kMy : kEnemy, {0, 0, -0.02f}, 3, &house);
    };
    auto& houseMM = *s.Find("Houses")->GetComponent<HouseMM>();
    // Runs after HouseMM's Init, which makes the bases. A side without a base just gets no mark.
    for (bool isMy : {true, false})
      if (House* base = houseMM.Base(isMy)) mark(base->object(), isMy, 1.2f);
    for (const At& h : houses) {
      engine::Object& o = runtime().Instantiate(h.name, nullptr, &s);
      // Each house is placed and told its side before the two calls that build it and set it to
      // work, so both facts are in place by then.
      o.transform().SetPosition({h.at.x, h.at.y, 0});
      mark(o, h.isMy, 0.7f);
      o.GetComponent<GameSubject>()->Init(h.isMy);
      House& house = *o.GetComponent<House>();
      house.SET_HodSub_House_FindBuild();
      house.SET_HodSub_House_Work();
    }
    // The camera is started last, when the map and the houses are there.
    auto* camera = s.Find("CameraMM")->GetComponent<CameraMM>();
    camera->Init();
    camera->WORK_SERVICE_StartBuild();
  }
};

// One string serves as both name and tag, so the two forests share a name and are told apart only
// by place. The shape is a trigger: it reports overlaps and does not block what enters.
void Area(engine::Scene& s, const char* tag, engine::Vec2 at, engine::Vec2 size) {
  engine::Object& a = s.CreateObject(tag);
  a.SetTag(tag);
  a.transform().SetPosition({at.x, at.y, 0});
  a.AddComponent<engine::Body2D>(engine::BodyType2D::Static);
  a.AddComponent<engine::BoxShape2D>(size).SetTrigger(true);
}

}  // namespace

void BuildTerritoryScene(engine::Scene& s) {
  engine::Runtime& runtime = s.runtime();
  engine::EditorData& data = runtime.editorData();
  s.CreateObject("Data").AddComponent<DataMainManager>();
  s.CreateObject("Config").AddComponent<ConfigMM>().LoadEditorData(data);
  engine::Object& savers = s.CreateObject("Savers");
  HouseSaver& houseSaver = savers.AddComponent<HouseSaver>();
  houseSaver.xxxTableS = HouseSaver::LoadTables(data);
  savers.AddComponent<SaverManager>();
  auto& settings = s.CreateObject("Settings").AddComponent<GameSettingMM>();
  // These corners match the ground quad below, 20 by 28 about the origin, which reaches 10 to each
  // side and 14 up and down. Change them together.
  settings.TRF_min = {-10, -14, 0};
  settings.TRF_max = {10, 14, 0};
  // The match's own pool: the towers' arrows, and the blast of a house that dies.
  BuildBattlePool(s);
  s.CreateObject("Subjects").AddComponent<SubjectManager>();
  s.CreateObject("Attack").AddComponent<AttackMM>();
  // Each side's purse, which its base pays into.
  engine::Object& wallets = s.CreateObject("Wallets");
  wallets.AddComponent<PlayerWallet>();
  wallets.AddComponent<FixtureOpponentWallet>();
  s.CreateObject("Res").AddComponent<ResMM>();
  s.CreateObject("Zona").AddComponent<ZonaMM>();
  auto& houses = s.CreateObject("Houses").AddComponent<HouseMM>();
  // The bases mirror each other across y 0, and at 9 from the middle they lie well inside the
  // limit of 14.
  houses.posBase_my = {0, -9, 0};
  houses.posBase_enemy = {0, 9, 0};

  AddSolidMesh(s, "Ground", engine::Mesh::Quad({20, 28}), engine::Color::Rgba8(92, 140, 70), {0, 0, 0.02f}, -10);
  Area(s, "Forest", {-7, 0}, {6, 28});
  Area(s, "Forest", {8, -1}, {4, 10});
  Area(s, "ZonaArena", {0, 0}, {6, 2});
  engine::Object& forest = s.CreateObject("ForestMM");
  forest.AddComponent<ForestMM>();
  MapTemplates::AddTrees(forest, data);

  // The camera pans and zooms in the scene's one state.
  engine::Object& states = s.CreateObject("States");
  auto& stack = states.AddComponent<SceneStateManager>();
  stack.InitialStates.emplace_back(s.CreateObject("Play", &states).AddComponent<SceneState>());
  s.CreateObject("Touch").AddComponent<TouchManager>();
  engine::Object& camera = s.CreateObject("CameraMM");
  camera.AddComponent<CameraMM>().orthoSize_START = 16;
  // Where the rig's template is not registered the scene is built without it. The tag and
  // background are set only if the rig holds a camera.
  if (runtime.HasTemplate(MapTemplates::kCameraRig)) {
    engine::Object& rig = runtime.Instantiate(MapTemplates::kCameraRig, &camera);
    if (auto* real = rig.FindInChildren<engine::Camera>(true)) {
      real->object().SetTag("MainCamera");
      real->background = engine::Color::Rgba8(40, 60, 40);
    }
  }
  s.CreateObject("Start").AddComponent<TerritoryFixtureStart>();
}

}  // namespace zonehold
