#pragma once
// A battle scene with the match's eight phases on a manual clock, the services they call and
// stand-ins for the windows, banners, scene loader, publisher, battle camera and opponent, each of
// which writes what it is asked into one shared list (`calls`) that outlives the scene. Heroes
// are bare subjects of kind Hero, so a test decides who wins an arena battle.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/board/BoardTemplates.h"
#include "battle/map/MapTemplates.h"
#include "battle/arena/ControllArenaMM.h"
#include "battle/arena/HodSub_Hero_Fight.h"
#include "battle/arena/StoreArenaMM.h"
#include "battle/map/CameraMM.h"
#include "battle/map/ForestMM.h"
#include "battle/match/Hod_Arena.h"
#include "battle/match/Hod_ArenaBattle.h"
#include "battle/match/Hod_Build.h"
#include "battle/match/Hod_BuildTutorial.h"
#include "battle/match/Hod_Loading.h"
#include "battle/match/Hod_Lost.h"
#include "battle/match/Hod_WatingOpponent.h"
#include "battle/match/Hod_Win.h"
#include "battle/match/IBattleCamera.h"
#include "battle/rules/IMatchOpponent.h"
#include "battle/rules/ISideWallet.h"
#include "battle/match/MatchPhases.h"
#include "battle/match/StoreMM.h"
#include "battle/match/TimeMM.h"
#include "battle/records/DataArenaMM.h"
#include "battle/rules/ConfigMM.h"
#include "battle/rules/ConfigManager.h"
#include "battle/rules/GameSettingMM.h"
#include "battle/scene/BattleServices.h"
#include "battle/scene/BattleUi.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RunControl.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/tasks/TaskServices.h"
#include "engine/ui/Graphic.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/HodSub.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/flow/ISceneManager.h"
#include "framework/flow/SceneState.h"
#include "framework/flow/SceneStateManager.h"
#include "framework/input/TouchManager.h"
#include "framework/overlays/IUIJustManager.h"
#include "framework/saves/DataMainManager.h"
#include "framework/subjects/GameSubject.h"
#include "framework/subjects/LogicSubject.h"
#include "framework/subjects/SubjectManager.h"
#include "framework/windows/IWindManager.h"
#include "support/SaveFolder.h"
#include "support/TestRuntime.h"
#include "support/TouchServices.h"

namespace battle_test {

using namespace zonehold;
using Calls = std::vector<std::string>;

inline std::string N(int v) { return std::to_string(v); }

// Besides noting calls it keeps the list of open windows, so the code that asks IsOpenWind gets an
// answer that matches its earlier requests. Closing takes effect at once, whatever delay was asked
// for.
struct StandInWindows : AbstractService<IWindManager>, IWindManager {
  Calls* calls = nullptr;
  std::vector<TypeWind> open;
  void Note(const std::string& s) { calls->push_back(s); }
  void OpenWind(TypeWind w) override {
    Note("open " + N(int(w)));
    open.push_back(w);
  }
  void CloseWind(TypeWind w, float time) override {
    // The cast drops the fraction of the delay: a close after 0.5 s is noted as "after 0", so
    // delays under a second can't be told apart.
    Note("close " + N(int(w)) + " after " + N(int(time)));
    // Removes each entry equal to `w`, so one close undoes several opens of the same window;
    // closing a window that isn't open is noted but changes nothing.
    std::erase(open, w);
  }
  bool IsOpenWind(TypeWind w) override { return std::find(open.begin(), open.end(), w) != open.end(); }
  bool IsOpenAnyWind() override { return !open.empty(); }
  std::vector<TypeWind> OpenWindsBetweenBars() override { return {}; }
  void UpdateParam(TypeWind, float, int) override {}
  // The only parameter update that is noted; the float, text, colour and sprite overloads drop
  // theirs, so `calls` can't prove those were sent.
  void UpdateParam(TypeWind w, int32_t v, int i) override { Note("param " + N(int(w)) + " " + N(v) + " at " + N(i)); }
  void UpdateParam(TypeWind, const std::string&, int) override {}
  void UpdateParam(TypeWind, engine::Color, int) override {}
  void UpdateParam(TypeWind, const engine::Sprite&, int) override {}
};

struct StandInBanners : AbstractService<IUIJustManager>, IUIJustManager {
  Calls* calls = nullptr;
  void ShowUIJust(TypeUIJust j) override { calls->push_back("show " + N(int(j))); }
  void HideUIJust(TypeUIJust j) override { calls->push_back("hide " + N(int(j))); }
  void UpdateParam(TypeUIJust, float, int) override {}
  void UpdateParam(TypeUIJust, int32_t, int) override {}
  void UpdateParam(TypeUIJust, const std::string&, int) override {}
  void UpdateParam(TypeUIJust, engine::Color, int) override {}
  void UpdateParam(TypeUIJust, const engine::Sprite&, int) override {}
};

struct StandInCamera : AbstractService<IBattleCamera>, IBattleCamera {
  Calls* calls = nullptr;
  void Init() override { calls->push_back("camera init"); }
  void WORK_SERVICE_StartBuild() override { calls->push_back("camera build"); }
  void WORK_SERVICE_FinishBuild() override { calls->push_back("camera build off"); }
  void WORK_SERVICE_StartArena() override { calls->push_back("camera arena"); }
  void SetUserCanMove(bool on) override { calls->push_back(on ? "camera movable" : "camera fixed"); }
};

struct StandInOpponent : AbstractService<IMatchOpponent>, IMatchOpponent {
  Calls* calls = nullptr;
  // Set by GoToArena and left set by StopArena, which only notes its call. A test that needs the
  // opponent's battle to be over has to clear the field itself.
  bool arenaProcess = false;
  void Init() override { calls->push_back("opponent init"); }
  void GoToBuild() override { calls->push_back("opponent build"); }
  void StopBuild() override { calls->push_back("opponent build off"); }
  void GoToArena() override {
    calls->push_back("opponent arena");
    arenaProcess = true;
  }
  void SetWaitNorm(bool on) override { calls->push_back(on ? "opponent normal pace" : "opponent hurries"); }
  bool IS_ArenaProcess() const override { return arenaProcess; }
  void StopArena() override { calls->push_back("opponent arena off"); }
};

/// The stand-in opponent's wallet: plain counters, income unscaled.
struct StandInWallet : SideWalletService {
  std::map<TypeRes, float> held;
  StandInWallet() { isMy = false; }
  // Looks the kind up without inserting it, so a resource never added reads as 0.
  float Count(TypeRes k) const override { return held.count(k) ? held.at(k) : 0; }
  void Add(TypeRes k, float f) override { held[k] += f; }
  // Has no floor: taking 5 of a kind not held leaves -5. Code that must not overspend has to
  // compare Count first.
  void Take(TypeRes k, float f) override { held[k] -= f; }
};

// Notes the request and leaves the current scene in place, so a phase that asks for another scene
// can still be examined afterwards. IsLoading stays false throughout.
struct StandInLoader : AbstractService<ISceneManager>, ISceneManager {
  Calls* calls = nullptr;
  ObserverList<IOnBeginSceneLoad> begin;
  ObserverList<IOnCurrentSceneUnload> unload;
  ObserverList<IOnSceneLoadProgress> progress;
  ObserverList<IOnEndSceneLoad> end;
  void LoadSceneAsync(int n) override { calls->push_back("load scene " + N(n)); }
  void LoadSceneAsync(const std::string& name) override { calls->push_back("load scene " + name); }
  int GetCountScenes() const override { return 9; }
  bool IsLoading() const override { return false; }
  ObserverList<IOnBeginSceneLoad>& OnBeginSceneLoad() override { return begin; }
  ObserverList<IOnCurrentSceneUnload>& OnCurrentSceneUnload() override { return unload; }
  ObserverList<IOnSceneLoadProgress>& OnSceneLoadProgress() override { return progress; }
  ObserverList<IOnEndSceneLoad>& OnEndSceneLoad() override { return end; }
  /// What the loader does just before it replaces the scene.
  void AnnounceUnload() {
    // The unload list is the only one this struct fires; observers of begin, progress and end hear
    // nothing unless a test walks those lists itself.
    for (IOnCurrentSceneUnload& o : unload.Enumerate()) o.Do();
  }
};

struct StandInPublisher : engine::PublisherSdk {
  Calls* calls = nullptr;
  // Calls back before returning, so a subscriber sees the finished initialisation while it doesn't
  // yet have its subscription number.
  int SubscribeInitFinished(InitFinished fn) override {
    fn(true, true);
    return 1;
  }
  void Unsubscribe(int) override {}
  void GameStarted(int level) override { calls->push_back("game started " + N(level)); }
  void GameFinished(bool completed, int score, int level) override {
    // The word "completed" appears only for a completed game: (true, 12, 3) gives "game finished
    // completed 12 3" and (false, 12, 3) gives "game finished 12 3".
    calls->push_back("game finished " + std::string(completed ? "completed " : "") + N(score) + " " + N(level));
  }
};

/// A sub-phase that counts the board's pauses and resumes.
struct CountingSubPhase : HodSub {
  Calls* calls = nullptr;
  bool isFirst() const override { return true; }
  bool IsGame() const override { return true; }
  void Enter() override {}
  void Exit() override {}
  void Dispose() override {}
  // The object's name is part of the text, so each subject's pauses can be counted apart when
  // their names differ.
  void Process_Pause() override { calls->push_back("pause " + object().Name()); }
  void Process_Play() override { calls->push_back("play " + object().Name()); }
};

struct PhaseScene {
  static constexpr double kFrame = 1.0 / 60;

  Calls calls;
  testing_support::SaveFolder folder;
  // Comes after the save folder, whose settings it has bound, and before the services and run
  // control, which are constructed from its runtime; members are destroyed in the reverse order.
  testing_support::TestRuntime t;
  engine::TaskServices services{t.runtime};
  engine::RunControl runControl{t.runtime};
  engine::Input input;
  testing_support::TouchServices touch;
  StandInPublisher publisher;
  IDataMainManager* data = nullptr;
  HodManager* hods = nullptr;
  MatchPhases* phases = nullptr;
  TimeMM* timeMM = nullptr;
  StoreMM* store = nullptr;
  StandInOpponent* opponent = nullptr;
  StandInLoader* loader = nullptr;
  StandInWindows* windows = nullptr;
  DataArenaMM* arenas = nullptr;
  SubjectManager* registry = nullptr;
  // Takes warnings as well as errors, so a test that expects it empty also fails on a warning.
  std::vector<engine::LogLine> errors;
  int sink = 0;

  struct Options {
    bool booted = true;
    bool tutorial = false;
    /// Adds what a test needs while the scene is assembled.
    std::function<void(engine::Scene&)> extra;
  };

  PhaseScene() : PhaseScene(Options{}) {}
  explicit PhaseScene(Options o) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    // The sink and the scene builder below both capture `this`, so the fixture must stay at one
    // address, and the sink has to be removed before it goes.
    sink = engine::Log::AddSink([this](const engine::LogLine& l) {
      if (l.level >= engine::LogLevel::Warning) errors.push_back(l);
    });
    // Has to be set before the scene loads, as the publisher writes through this pointer without a
    // null check.
    publisher.calls = &calls;
    // The root comes first because the physics layers on the next line are loaded from it.
    t.runtime.editorData().SetRoot(std::string(ZH_SOURCE_DIR) + "/data");
    engine::Physics2D::Install(t.runtime, engine::PhysicsLayers::Load(t.runtime.editorData()));
    BoardTemplates::Register(t.runtime);
    MapTemplates::Register(t.runtime);
    ArenaTemplates::Register(t.runtime);
    battle_ui::RegisterFollowerTemplates(t.runtime);
    input.Attach(t.runtime);
    touch.Attach(t.runtime);
    ConfigManager::PROGRAM_isInit(t.runtime) = o.booted;
    t.runtime.projectContainer().Bind(folder.settings);
    t.runtime.projectContainer().Bind(runControl);
    t.runtime.projectContainer().Bind<engine::PublisherSdk>(publisher);
    // Copies the options, since the registered builder outlives the constructor's parameter.
    t.runtime.RegisterScene(2, "Battle", [this, o](engine::Scene& s) { Build(s, o); });
    t.runtime.RegisterScene(0, "Boot", [](engine::Scene&) {});
    // What the boot step leaves in the store (saved here, so the scene's store starts with it).
    {
      // The manager lives only in this block, so its bindings are taken out of the folder's
      // container before it is destroyed.
      DataMainManager boot;
      boot.InstallBindings(folder.container);
      boot.SetDataMain(DataMainPeremen::isTutorialNeed, o.tutorial, false);
      // Values are stored with their type, so the braces matter: a number read back by
      // Get<int32_t> must be written as int32_t, and the resources below as float.
      boot.SetDataMain(DataMainPeremen::GAME_numberArena, int32_t{1}, false);
      boot.SetDataMain(DataMainPeremen::nLevel, int32_t{3}, false);
      for (auto key : {DataMainPeremen::countGameRes_Wood_float, DataMainPeremen::countGameRes_Stone_float,
                       DataMainPeremen::countGameRes_Food_float, DataMainPeremen::countGameRes_Gold_float,
                       DataMainPeremen::countGameRes_Silk_float})
        boot.SetDataMain(key, 0.0f, false);
      boot.SetDataMain(DataMainPeremen::GameHeart_my, int32_t{5}, false);
      boot.SetDataMain(DataMainPeremen::GameHeart_enemy, int32_t{5}, false);
      // The setters above pass false and leave the file alone; this one call writes all of their
      // values.
      boot.Save();
      boot.UninstallBindings();
    }
    t.runtime.LoadScene(2);
  }
  ~PhaseScene() {
    // The battle scene goes first, while the input, touches and log sink are still attached, so
    // its exit code finds them and its warnings are still collected.
    t.runtime.LoadScene(0);
    touch.events.Detach();
    input.Detach();
    engine::Log::RemoveSink(sink);
  }

  /// The map the services and the tray read: the default corners, a base a side, the tray of the
  /// first match.
  static BattleMap Map() {
    // The bases mirror each other across y = 0, sixteen units apart; whatever isn't set here keeps
    // BattleMap's defaults.
    BattleMap map;
    map.baseMy = engine::Vec2{0, -8};
    map.baseEnemy = engine::Vec2{0, 8};
    map.tray = {10, 13, 11, 12};
    return map;
  }

  void Build(engine::Scene& s, const Options& o) {
    // The phases first among the roots, so they exit before anything else goes; the live-play
    // state is set once the states are made.
    hods = &MatchPhases::AddTo(s, nullptr);
    phases = s.Find("Phases")->GetComponent<MatchPhases>();

    data = &s.CreateObject("Data").AddComponent<DataMainManager>();
    hods->mainSceneState = &battle_ui::BuildStates(s);

    BattleStandIns standIns;
    // Puts the recording opponent and the plain wallet on the enemy's object, and keeps the
    // opponent's pointer for tests that change its arena state.
    standIns.enemy = [this](engine::Object& enemy) {
      (opponent = &enemy.AddComponent<StandInOpponent>())->calls = &calls;
      enemy.AddComponent<StandInWallet>();
    };
    BuildBattleServices(s, Map(), standIns);
    s.CreateObject("ForestMM").AddComponent<ForestMM>();  // the loading phase plants a map without forests
    arenas = s.Find("DataArena")->GetComponent<DataArenaMM>();
    // One row is enough because the boot save sets GAME_numberArena to 1. The row and its starting
    // record must carry that same number.
    ArenaTable row;
    row.numberArena = 1;
    row.arenaSaveBegin.numberArena = 1;
    arenas->arenaTableS = {row};
    registry = s.Find("Registry")->GetComponent<SubjectManager>();

    battle_ui::BuildCountdown(s);
    timeMM = s.Find("Countdown/Canvas")->GetComponent<TimeMM>();
    battle_ui::BuildTray(s, Map());
    store = s.Find("Tray")->GetComponent<StoreMM>();

    // What the tray's build mode takes at injection: the touches, the battle camera's service (a
    // bare one; the phases drive the stand-in below) and the markers.
    s.CreateObject("Touch").AddComponent<TouchManager>();
    s.CreateObject("CameraMM").AddComponent<CameraMM>();
    battle_ui::BuildFollowers(s);
    engine::Object& stand = s.CreateObject("StandIns");
    (windows = &stand.AddComponent<StandInWindows>())->calls = &calls;
    stand.AddComponent<StandInBanners>().calls = &calls;
    stand.AddComponent<StandInCamera>().calls = &calls;
    (loader = &stand.AddComponent<StandInLoader>())->calls = &calls;
    // Runs last, so the callback can find and alter all that was built above.
    if (o.extra) o.extra(s);
  }

  /// A bare subject of `kind` on `isMy`'s side whose sub-phase notes the board's pauses.
  GameSubject& Subject(const std::string& name, TypeSubject kind, bool isMy) {
    // Filled inside the build callback and used after it. Init waits until then so that the kind
    // and the sub-phases are already in place.
    GameSubject* g = nullptr;
    t.runtime.Build(name, nullptr, [&](engine::Object& o) {
      g = &o.AddComponent<GameSubject>();
      g->typeSubject = kind;
      o.AddComponent<LogicSubject>();
      o.AddComponent<HodSub_Controller>();
      o.AddComponent<CountingSubPhase>().calls = &calls;
      // The arena battle switches heroes to their fight; a stand-in without a Hero fights nobody.
      if (kind == TypeSubject::Hero) o.AddComponent<HodSub_Hero_Fight>();
    });
    g->Init(isMy);
    return *g;
  }

  void Step() { t.Step(kFrame); }
  void Run(double seconds) {
    // The small margin absorbs rounding in the summed frames. Run(0.1) takes 6 frames; without it
    // a sum just short of 0.1 could add a seventh. A time between frames rounds up, so Run(0.11)
    // takes 7.
    for (double s = 0; s < seconds - 1e-9; s += kFrame) Step();
  }
  template <class F>
  double RunUntil(F done, double limit) {
    // Tests the condition before each frame, so one that already holds returns 0 and moves no
    // time. Running into the limit isn't reported as a failure; the caller has to check the
    // condition again.
    double s = 0;
    while (!done() && s < limit) {
      Step();
      s += kFrame;
    }
    return s;
  }
  template <class T>
  bool Is() const {
    return hods->IsCurrentHod<T>();
  }
  std::string Current() const { return hods->Current() ? hods->Current()->Name() : "none"; }
  /// Enters the build phase the usual way (the loading's 0.1 s).
  void ToBuild() {
    // Having no current phase counts as not there yet. It gives up silently after a second, so a
    // test should still check which phase it reached.
    RunUntil([this] { return hods->Current() && !Is<Hod_Loading>(); }, 1);
  }
  void SetHearts(int my, int enemy) {
    // Changes both values in the live store without asking for a save, and Heart reads them back
    // from there.
    data->SetDataMain(DataMainPeremen::GameHeart_my, int32_t{my}, false);
    data->SetDataMain(DataMainPeremen::GameHeart_enemy, int32_t{enemy}, false);
  }
  int Heart(bool my) const {
    return data->Get<int32_t>(my ? DataMainPeremen::GameHeart_my : DataMainPeremen::GameHeart_enemy);
  }
  // Compares whole texts, as Count does: "camera build" doesn't match "camera build off".
  bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
  int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

}  // namespace battle_test
