// Every screen the menu and a match can show, built through the game's own scenes on an off-screen
// 540x960 picture and drawn: no label's text may leave its rectangle or the screen, overlap
// another item in part (a free-standing one not the edge of a solid world shape either), lie under
// a picture or hold characters its font lacks, and no world object may be drawn over a
// screen-space canvas (the HUD and windows come after every world
// sprite). The results are reached as a match reaches them, at the end of the arena's fight. With ZH_GALLERY_DIR set, each screen is also written there as a PNG (scripts/gallery.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/match/Hod_Arena.h"
#include "battle/match/Hod_ArenaBattle.h"
#include "battle/match/Hod_Build.h"
#include "battle/match/Hod_Lost.h"
#include "battle/match/Hod_Win.h"
#include "battle/match/StoreMM.h"
#include "battle/match/TutorialMM.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/DrawCheck.h"
#include "framework/flow/HodManager.h"
#include "framework/overlays/HandManager.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/windows/WindManager.h"
#include "meta/ladder/M_Experience.h"
#include "meta/tutorials/M_TutorialMM.h"
#include "support/LoggedErrors.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using K = DataMainPeremen;

namespace {

/// One run of the game on an off-screen picture, drawn only when a screen is looked at.
struct ScreenRun {
  testing_support::TempFolder folder;
  std::unique_ptr<EngineHost> host;
  std::map<std::string, std::vector<std::string>>* faults;  // by screen: "label path: what"

  explicit ScreenRun(std::map<std::string, std::vector<std::string>>& out) : faults(&out) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    Options options;
    options.seed = 5;
    options.width = 540;
    options.height = 960;
    options.dataDir = folder.path;
    std::string error;
    host = EngineHost::Create(options, EngineHost::Mode::Screenshot, 5, std::nullopt, &error,
                              std::string(ZH_SOURCE_DIR) + "/data");
    EXPECT_TRUE(host) << error;
    if (host) host->graphics()->SetDrawEveryFrame(false);
  }
  engine::Runtime& runtime() { return host->runtime(); }
  IDataMainManager& store() { return runtime().projectContainer().Resolve<IDataMainManager>(); }
  template <class T>
  T* Find() {
    engine::Scene* s = runtime().ActiveScene();
    return s ? s->FindFirst<T>() : nullptr;
  }
  void Seconds(double s) {
    for (double t = 0; t < s; t += 1.0 / 60) host->Frame();
  }
  /// Frames until `done` holds, at most `seconds`; whether it held.
  bool Until(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60) host->Frame();
    return done();
  }
  void Tap(engine::Vec2 p) {
    host->input().FeedTouch(0, engine::TouchPhase::Began, p);
    host->Frame();
    host->input().FeedTouch(0, engine::TouchPhase::Ended, p);
    host->Frame();
  }
  /// Draws the frame as it stands and notes what cannot be read on it as screen `name`.
  void Look(const std::string& name) {
    engine::Graphics& g = *host->graphics();
    g.RecordDraws(true);
    g.RenderFrame();
    // The tutorials' hands point at what they cover; the menu hand's ring, which swells under the
    // finger, is a picture like any other: it must leave the texts around the target readable.
    std::vector<std::string> pointers;
    if (auto* hands = Find<HandManager>()) pointers.push_back(hands->object().Path() + "/");
    if (auto* mm = Find<M_TutorialMM>())
      for (engine::Object* finger : {mm->hand_just.Get(), mm->hand_click.Get()})
        if (finger) pointers.push_back(finger->Path() + "/");
    std::vector<std::string>& out = (*faults)[name];
    if (std::getenv("ZH_DUMP")) for (const engine::DrawnItem& d : g.LastDraws()) if (d.path.find(std::getenv("ZH_DUMP")) != std::string::npos) fprintf(stderr, "DUMP %s %s text=%d '%s' opaque=%d b=(%.1f,%.1f %.1fx%.1f)\n", name.c_str(), d.path.c_str(), d.isText, d.text.c_str(), d.opaque, d.bounds.x, d.bounds.y, d.bounds.w, d.bounds.h);
    for (const engine::DrawFault& f : engine::CheckDraws(g.LastDraws(), g.Size(), pointers))
      out.push_back(f.path + ": " + engine::ToString(f.kind) + " " + f.detail);
    g.RecordDraws(false);
    if (const char* dir = std::getenv("ZH_GALLERY_DIR")) {
      std::string error;
      EXPECT_TRUE(g.SavePng(std::string(dir) + "/" + name + ".png", &error)) << error;
    }
  }
};

/// Fails on every fault found: none is let stand.
void Report(const std::map<std::string, std::vector<std::string>>& faults) {
  for (const auto& [screen, list] : faults)
    for (const std::string& f : list) ADD_FAILURE() << screen << ": " << f;
}

/// Reports the faults gathered when it goes out of scope, so that those seen before a failed
/// step (an assertion that ends the test early) are still named.
struct ReportAtEnd {
  std::map<std::string, std::vector<std::string>> faults;
  ~ReportAtEnd() { Report(faults); }
};

/// A window's screen name: its kind's number and name ("1201-Meta_Battle").
std::string WindowScreen(const std::string& prefix, TypeWind kind) {
  static const std::map<TypeWind, const char*> names = {
      {TypeWind::BottomBuild, "BottomBuild"},
      {TypeWind::Start_ShowAllCart, "Start_ShowAllCart"},
      {TypeWind::Start_WaitingOpponent, "Start_WaitingOpponent"},
      {TypeWind::Battle_ProcessBattle, "Battle_ProcessBattle"},
      {TypeWind::WinArena, "WinArena"},
      {TypeWind::WinArena2, "WinArena2"},
      {TypeWind::LossArena2, "LossArena2"},
      {TypeWind::GameInfo_Barrack, "GameInfo_Barrack"},
      {TypeWind::GameInfo_Tower, "GameInfo_Tower"},
      {TypeWind::GameInfo_Sklad, "GameInfo_Sklad"},
      {TypeWind::GameInfo_Beacon, "GameInfo_Beacon"},
      {TypeWind::Meta_Shop, "Meta_Shop"},
      {TypeWind::Meta_Cards, "Meta_Cards"},
      {TypeWind::Meta_ChooseSlot, "Meta_ChooseSlot"},
      {TypeWind::Meta_NewCard, "Meta_NewCard"},
      {TypeWind::Meta_Battle, "Meta_Battle"},
      {TypeWind::Meta_Battle_SetName, "Meta_Battle_SetName"},
      {TypeWind::Meta_Battle_SetAvatar, "Meta_Battle_SetAvatar"},
      {TypeWind::Meta_FindOpponent, "Meta_FindOpponent"},
      {TypeWind::Meta_InfoArena, "Meta_InfoArena"},
      {TypeWind::Meta_InfoFaction, "Meta_InfoFaction"},
      {TypeWind::Meta_CheckBeforBattle, "Meta_CheckBeforBattle"},
      {TypeWind::Meta_NoInter, "Meta_NoInter"},
      {TypeWind::Meta_Chest, "Meta_Chest"},
      {TypeWind::Meta_OpenChest, "Meta_OpenChest"},
      {TypeWind::Meta_Profile, "Meta_Profile"},
      {TypeWind::Meta_Base, "Meta_Base"},
      {TypeWind::Meta_Setting, "Meta_Setting"},
      {TypeWind::Meta_Events, "Meta_Events"},
      {TypeWind::Meta_Ranks, "Meta_Ranks"},
      {TypeWind::Meta_RanksMini, "Meta_RanksMini"},
      {TypeWind::Meta_Collect, "Meta_Collect"},
  };
  auto it = names.find(kind);
  return prefix + "." + std::to_string(static_cast<int>(kind)) + (it != names.end() ? std::string("-") + it->second : "");
}

/// Each window of the scene's window service opened alone, looked at as `prefix`.<kind>, and closed.
void LookAtEveryWindow(ScreenRun& run, const std::string& prefix, const std::set<TypeWind>& skip, double wait) {
  auto* winds = run.Find<WindManager>();
  ASSERT_NE(winds, nullptr);
  std::vector<TypeWind> kinds;
  for (const auto& [kind, wind] : winds->Dictionary_Type_Wind)
    if (!skip.count(kind)) kinds.push_back(kind);
  for (TypeWind kind : kinds) {
    std::vector<TypeWind> open;
    for (const auto& [k, w] : winds->Dictionary_Type_Wind)
      if (winds->IsOpenWind(k)) open.push_back(k);
    winds->OpenWind(kind);
    run.Seconds(wait);
    run.Look(WindowScreen(prefix, kind));
    winds->CloseWind(kind, 0);
    for (TypeWind k : open) winds->OpenWind(k);  // what was open before (a tab's window) comes back
    run.Seconds(0.5);
  }
}

}  // namespace

TEST(Screens, TheMenuAndEachOfItsWindowsReadWell) {
  ReportAtEnd report;
  ScreenRun run(report.faults);
  ASSERT_TRUE(run.host);
  ASSERT_TRUE(StartScene(*run.host, 1));
  // A name of the longest length allowed, so the profile shows how much room it needs.
  run.store().SetDataMain(K::Meta_namePL, std::string("WWWWWWWWWWWWWWWWWWWW"), false);
  run.Seconds(2);
  run.Look("menu");
  // The battle's own windows (finding an opponent loads a map) are looked at by themselves last.
  LookAtEveryWindow(run, "menu.window", {TypeWind::Meta_FindOpponent, TypeWind::Meta_NoInter}, 1.5);
  auto* winds = run.Find<WindManager>();
  for (TypeWind kind : {TypeWind::Meta_NoInter, TypeWind::Meta_FindOpponent}) {
    winds->OpenWind(kind);
    run.Seconds(0.5);
    run.Look(WindowScreen("menu.window", kind));
  }
}

// The experience bar filled to 100 % on the way to a new level, as a won match fills it, with the
// new-card marker of the level it leaves still on the bar.
TEST(Screens, TheFullExperienceBarAndItsNewCardMarkerReadWell) {
  ReportAtEnd report;
  ScreenRun run(report.faults);
  ASSERT_TRUE(run.host);
  ASSERT_TRUE(StartScene(*run.host, 1));
  run.store().SetDataMain(K::Meta_Experience, int32_t{140}, false);  // level 1 at 40 %: its mark at 50 % ahead
  run.runtime().LoadScene(1);
  run.Seconds(2);
  auto* bar = run.Find<M_Experience>();
  ASSERT_NE(bar, nullptr);
  // The menu's data observer animates the bar as it does for every change of the experience.
  run.store().SetDataMain(K::Meta_Experience, int32_t{200}, false);
  ASSERT_TRUE(run.Until([&] { return bar->text_begunok.Get()->Text() == "100%"; }, 2));
  ASSERT_TRUE(bar->gob_newCardSlider.Get()->ActiveInHierarchy());
  EXPECT_EQ(bar->text_lvlExperience.Get()->Text(), "1") << "the level it leaves";
  run.Look("menu.experience.full");
}

TEST(Screens, EachStepOfTheMenuToursReadsWell) {
  ReportAtEnd report;
  for (int tour = 1; tour <= 4; ++tour) {
    SCOPED_TRACE("tour " + std::to_string(tour));
    ScreenRun run(report.faults);
    ASSERT_TRUE(run.host);
    ASSERT_TRUE(StartScene(*run.host, 1));
    run.store().SetDataMain(K::nLevel, int32_t{tour + 1}, false);
    if (tour == 4) run.store().SetDataMain(K::Meta_hamer, int32_t{5}, false);
    // The menu comes back to pick its tour by the new level.
    run.runtime().LoadScene(1);
    auto* mm = run.Find<M_TutorialMM>();
    ASSERT_NE(mm, nullptr);
    int step = 0;
    while (step < 30 && run.Until([&] { return run.Find<M_TutorialMM>() && run.Find<M_TutorialMM>()->isProcessHAND; }, 5)) {
      mm = run.Find<M_TutorialMM>();
      run.Seconds(0.6);  // the hand's way in
      run.Look("menu.tour" + std::to_string(tour) + ".step" + std::to_string(++step));
      engine::Vec3 p = M_TutorialMM::TargetPoint(*mm->hand_all.Get());
      run.Tap({p.x, p.y});
    }
    EXPECT_GE(step, 3) << "every tour has a few steps";
  }
}

TEST(Screens, EachStepOfTheBuildTutorialReadsWell) {
  ReportAtEnd report;
  ScreenRun run(report.faults);
  ASSERT_TRUE(run.host);
  ASSERT_TRUE(StartScene(*run.host, 2));
  auto* tutorial = run.Find<TutorialMM>();
  auto* tray = run.Find<StoreMM>();
  auto* hands = run.Find<HandManager>();
  ASSERT_TRUE(tutorial && tray && hands);
  // The tutorial takes a drag only from the card it asks for: each card of the tray is tried in
  // turn until the step is built.
  engine::Object* places[] = {tray->TRM_place1.Get(), tray->TRM_place2.Get(), tray->TRM_place3.Get(),
                              tray->TRM_place4.Get()};
  auto drag = [&](engine::Vec2 from, engine::Vec2 to) {
    engine::Input& input = run.host->input();
    input.FeedTouch(0, engine::TouchPhase::Began, from);
    run.Seconds(0.05);
    for (int k = 1; k <= 10; ++k) {
      input.FeedTouch(0, engine::TouchPhase::Moved, from + (to - from) * (float(k) / 10));
      run.host->Frame();
    }
    input.FeedTouch(0, engine::TouchPhase::Ended, to);
  };
  for (int i = 0; i < 3; ++i) {
    std::string step = "tutorial.build" + std::to_string(i + 1);
    ASSERT_TRUE(run.Until([&] { return !tutorial->TUTORIAL_isProcessBuyStore; }, 10));
    run.Seconds(1.2);  // the step's label has grown
    run.Look(step + ".label");
    ASSERT_TRUE(run.Until([&] { return tutorial->TUTORIAL_isProcessBuyStore; }, 10));
    run.Seconds(1.5);  // the hand on its way from the card
    run.Look(step + ".hint");
    bool built = false;
    for (engine::Object* place : places) {
      if (!place) continue;
      drag(place->transform().Position().xy(), {270, 600});
      if ((built = run.Until([&] { return !tutorial->TUTORIAL_isProcessBuyStore; }, 2))) break;
    }
    ASSERT_TRUE(built) << step << ": no card of the tray builds it";
  }
  ASSERT_TRUE(run.Until([&] { return hands->handInfinity && hands->handInfinity->isShow; }, 5));
  run.Seconds(0.5);
  run.Look("tutorial.camera");
}

TEST(Screens, EachPhaseOfAMatchAndBothResultsReadWell) {
  ReportAtEnd report;
  for (bool win : {true, false}) {
    ScreenRun run(report.faults);
    ASSERT_TRUE(run.host);
    ASSERT_TRUE(StartScene(*run.host, 3));
    auto* phases = run.Find<HodManager>();
    ASSERT_NE(phases, nullptr);
    ASSERT_TRUE(run.Until([&] { return phases->IsCurrentHod<Hod_Build>(); }, 10));
    if (win) {
      run.Seconds(2);
      run.Look("match.build");
      run.Seconds(49.5);  // the last seconds' countdown in the middle
      run.Look("match.build.last-seconds");
      ASSERT_TRUE(run.Until([&] { return phases->IsCurrentHod<Hod_Arena>(); }, 15));
      run.Seconds(1.5);
      run.Look("match.arena");
      // Merged heroes on both sides' free cells, as merges and later arenas leave them; the
      // player's are the stronger, so that the player's side wins the fight.
      auto* heroes = run.Find<ArenaHeroMM>();
      ASSERT_NE(heroes, nullptr);
      heroes->CreateHero_freeCell(TypeHero::Simple_Sword, true, 5);
      heroes->CreateHero_freeCell(TypeHero::Epic_Archer, true, 3);
      heroes->CreateHero_freeCell(TypeHero::Epic_Sword, false, 2);
      run.Seconds(1.5);
      run.Look("match.arena.heroes");
      LookAtEveryWindow(run, "match.window", {TypeWind::WinArena2, TypeWind::LossArena2}, 1);
    } else {
      // The opponent's hero alone: the player's side loses the fight.
      ASSERT_TRUE(run.Until([&] { return phases->IsCurrentHod<Hod_Arena>(); }, 70));
      run.Find<ArenaHeroMM>()->CreateHero_freeCell(TypeHero::Simple_Sword, false, 2);
    }
    // The last heart is at stake: the result comes as a player sees it, at the end of the arena's
    // fight, with the camera still on the arena (its cells stand right above the result window).
    run.store().SetDataMain(win ? K::GameHeart_enemy : K::GameHeart_my, int32_t{1}, false);
    phases->SwitchHod<Hod_ArenaBattle>();
    run.Seconds(1);
    if (win) run.Look("match.arena-battle");
    ASSERT_TRUE(run.Until([&] { return win ? phases->IsCurrentHod<Hod_Win>() : phases->IsCurrentHod<Hod_Lost>(); }, 90));
    // While the banner grows and stands alone, then with the window and its lines, and with the hint
    // to continue.
    run.Seconds(2.6);
    run.Look(win ? "match.result.win.banner" : "match.result.loss.banner");
    run.Seconds(6.4);
    run.Look(win ? "match.result.win" : "match.result.loss");
  }
}
