#pragma once
// A battle board on a manual clock: physics with the game's layers, the game's board templates,
// the battle's state stack and services as every battle scene has them (BuildBattleServices: stat rows, records,
// a pool of every effect and icon, the registry, the combat, spot, house, territory and opponent
// services) on a map with the bases at (0, -8) and (0, 8), and stand-in match phases that pause
// and resume the board as the match does (every unit's sub-phase, then every house's).
#include <functional>
#include <string>
#include <vector>

#include "battle/arena/ArenaTemplates.h"
#include "battle/records/HouseSaver.h"
#include "battle/board/BoardTemplates.h"
#include "battle/board/House.h"
#include "battle/board/HouseMM.h"
#include "battle/board/ResMM.h"
#include "battle/board/ResMir.h"
#include "battle/map/MapTemplates.h"
#include "battle/map/ZonaMM.h"
#include "battle/rules/IMatchPhases.h"
#include "battle/scene/BattleUi.h"
#include "battle/opponent/Enemy2MM.h"
#include "battle/rules/ArrowTable.h"
#include "battle/rules/AttackMM.h"
#include "battle/rules/ConfigMM.h"
#include "battle/scene/BattleServices.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/tasks/TaskServices.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/pools/PoolManager.h"
#include "framework/saves/DataMainManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/SubjectManager.h"
#include "support/SaveFolder.h"
#include "support/TestRuntime.h"

namespace battle_test {

using namespace zonehold;

/// The match phases as far as the board sees them: the build phase is current or not; a fallen
/// base ends it (pausing the board) only while it is current.
struct StandInPhases : IMatchPhases {
  bool build = true;
  std::string ended;
  int refused = 0;
  SubjectManager* registry = nullptr;

  bool IsBuildPhase() const override { return build; }
  void AskLost() override { End("lost"); }
  void AskWin() override { End("win"); }
  void End(const char* how) {
    if (!build) {
      ++refused;
      return;
    }
    ended = how;
    Pause();
  }
  void Each(void (HodSub::*call)()) {
    auto& all = registry->GET_dictionary_TypeSubject_listGameSubject_all();
    for (TypeSubject kind : {TypeSubject::Unit, TypeSubject::House})
      for (GameSubject* s : all.at(kind).ToVector())
        if (HodSub* h = s->hodSub_Controller->Get_current_HodSub()) (h->*call)();
  }
  void Pause() {
    build = false;
    Each(&HodSub::Process_Pause);
  }
  void Play() {
    build = true;
    Each(&HodSub::Process_Play);
  }
};

struct Board {
  static constexpr double kFrame = 1.0 / 60;
  testing_support::SaveFolder folder;
  StandInPhases phases;
  testing_support::TestRuntime t;
  engine::TaskServices services{t.runtime};
  IDataMainManager* data = nullptr;
  HouseSaver* houseSaver = nullptr;
  SubjectManager* registry = nullptr;
  HouseMM* houses = nullptr;
  ResMM* spots = nullptr;
  Enemy2MM* enemy = nullptr;
  ZonaMM* zona = nullptr;
  PoolManager* pool = nullptr;

  /// The board's map: the default corners, the bases at (0, -8) and (0, 8).
  static BattleMap DefaultMap() {
    BattleMap map;
    map.baseMy = engine::Vec2{0, -8};
    map.baseEnemy = engine::Vec2{0, 8};
    return map;
  }

  /// `extra` adds board templates; `more` adds objects to the scene after the battle's services;
  /// `standIns` replace some of them.
  explicit Board(std::vector<BoardTemplate> extra = {}, std::function<void(engine::Scene&)> more = {},
                 BattleMap map = DefaultMap(), BattleStandIns standIns = {}) {
    t.runtime.editorData().SetRoot(std::string(ZH_SOURCE_DIR) + "/data");
    engine::EditorData& game = t.runtime.editorData();
    engine::Physics2D::Install(t.runtime, engine::PhysicsLayers::Load(game));
    std::vector<BoardTemplate> rows = BoardTemplates::LoadTables(game);
    rows.insert(rows.end(), extra.begin(), extra.end());
    BoardTemplates::Register(t.runtime, rows);
    MapTemplates::Register(t.runtime, game);
    ArenaTemplates::Register(t.runtime);
    t.runtime.projectContainer().Bind(folder.settings);
    t.runtime.projectContainer().Bind<IMatchPhases>(phases);
    t.runtime.RegisterScene(1, "Board", [map, standIns, more](engine::Scene& s) {
      s.CreateObject("Data").AddComponent<DataMainManager>();
      battle_ui::BuildStates(s);
      BuildBattleServices(s, map, standIns);
      if (more) more(s);
    });
    engine::Scene& s = t.runtime.LoadScene(1);
    data = &s.container().Resolve<IDataMainManager>();
    houseSaver = s.Find("Savers")->GetComponent<HouseSaver>();
    registry = s.Find("Registry")->GetComponent<SubjectManager>();
    houses = s.Find("Houses")->GetComponent<HouseMM>();
    spots = s.Find("Res")->GetComponent<ResMM>();
    enemy = s.Find("Enemy")->GetComponent<Enemy2MM>();
    zona = s.Find("Zona")->GetComponent<ZonaMM>();
    pool = s.Find("Pool")->GetComponent<PoolManager>();
    phases.registry = registry;
  }

  // The board goes while the tasks and tweens it uses are still there.
  ~Board() { t.EmptyScene(); }

  ResMir& Spot(const char* kind, engine::Vec2 at) {
    engine::Object& o = t.runtime.Instantiate(kind, nullptr, t.runtime.ActiveScene());
    o.transform().SetPosition({at.x, at.y, 0});
    ResMir& r = *o.GetComponent<ResMir>();
    r.posMir2 = at;
    return r;
  }
  /// Builds a house of `name` at `at` and puts it to work; a warehouse takes the nearest spot.
  House& Place(const char* name, engine::Vec2 at, bool isMy) {
    engine::Object& o = t.runtime.Instantiate(name, nullptr, t.runtime.ActiveScene());
    o.transform().SetPosition({at.x, at.y, 0});
    o.GetComponent<GameSubject>()->Init(isMy);
    House& h = *o.GetComponent<House>();
    h.SET_HodSub_House_FindBuild();
    h.SET_HodSub_House_Work();
    ResMir* spot = nullptr;
    if (h.typeHouse == TypeHouse::Sklad && spots->Get_ResMir_fromPoint(at, spot)) {
      h.sborResMir = spot;
      spots->Set_countSborSklad();
    }
    return h;
  }
  template <class T>
  static T& Current(House& h) {
    return *dynamic_cast<T*>(h.Subject()->hodSub_Controller->Get_current_HodSub());
  }
  void Step() { t.Step(kFrame); }
  void Run(double seconds) {
    for (double s = 0; s < seconds - 1e-9; s += kFrame) Step();
  }
  /// Runs frames until `done` holds or `limit` seconds pass; returns the frames run.
  template <class F>
  int RunUntil(F done, double limit) {
    int frames = 0;
    while (!done() && frames * kFrame < limit) {
      Step();
      ++frames;
    }
    return frames;
  }
  float Counter(DataMainPeremen key) { return std::get<float>(data->GetDataMain(key)); }
  int Count(TypeSubject kind, bool isMy) {
    int n = 0;
    for (GameSubject* s : registry->GET_dictionary_TypeSubject_listGameSubject_all().at(kind).ToVector())
      n += s->isMy == isMy;
    return n;
  }
};

}  // namespace battle_test
