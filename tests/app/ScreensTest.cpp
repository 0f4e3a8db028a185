// Every screen the menu and a match can show, built through the game's own scenes on off-screen
// pictures of the shapes of phones and tablets (from 9:16 to 9:21, 3:4 and 4:5) and drawn: no
// label's text may leave its rectangle or the screen, overlap another item in part (a free-standing
// one not the edge of a solid world shape either), lie under a picture or hold characters its font
// lacks, and no world object may be drawn over a
// screen-space canvas (the HUD and windows come after every world sprite). The results are reached
// as a match reaches them, at the end of the arena's fight. The board's own states (bars, rings,
// labels, dimmed cards, the fight beside its window) must also be drawn. With ZH_GALLERY_DIR set,
// each screen is also written there as a PNG, in a folder of each size (scripts/gallery.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/CellOne.h"
#include "battle/arena/Hero.h"
#include "battle/board/HodSub_HouseSpawner.h"
#include "battle/board/HouseMM.h"
#include "battle/board/HouseMy_Base.h"
#include "battle/board/HouseMy_Sklad.h"
#include "battle/board/ResMM.h"
#include "battle/board/House.h"
#include "battle/board/ResMir.h"
#include "battle/board/UI_Card.h"
#include "battle/board/UI_HP.h"
#include "battle/hud/UI_WindProcessBattle.h"
#include "battle/match/Hod_Arena.h"
#include "battle/match/Hod_ArenaBattle.h"
#include "battle/match/Hod_Build.h"
#include "battle/match/Hod_Lost.h"
#include "battle/match/Hod_Win.h"
#include "battle/match/StoreMM.h"
#include "battle/match/TutorialMM.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawCheck.h"
#include "engine/ui/Graphic.h"
#include "framework/flow/HodManager.h"
#include "framework/flow/SceneNumbers.h"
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

/// A screen's size in pixels.
struct ScreenSize {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.Name(); }

/// The reference shape, phones from 9:16 to 9:21, and tablets of 3:4 and 4:5.
const ScreenSize kScreenSizes[] = {{540, 960},   {720, 1280},  {1080, 2340}, {1080, 2400},
                                   {1080, 2520}, {1536, 2048}, {800, 1000}};

/// One run of the game on an off-screen picture, drawn only when a screen is looked at.
struct ScreenRun {
  testing_support::TempFolder folder;
  std::unique_ptr<EngineHost> host;
  std::map<std::string, std::vector<std::string>>* faults;  // by screen: "label path: what"
  ScreenSize size;

  ScreenRun(std::map<std::string, std::vector<std::string>>& out, ScreenSize size) : faults(&out), size(size) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    Options options;
    options.seed = 5;
    options.width = size.width;
    options.height = size.height;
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
  /// Starts battle map 3 and runs until its first build phase: its phases, or null when it got
  /// no further.
  HodManager* StartMatchAtBuild() {
    if (!StartScene(*host, 3)) return nullptr;
    auto* phases = Find<HodManager>();
    if (!phases || !Until([&] { return phases->IsCurrentHod<Hod_Build>(); }, 10)) return nullptr;
    return phases;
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
    for (const engine::DrawFault& f : engine::CheckDraws(g.LastDraws(), g.Size(), pointers))
      out.push_back(f.path + ": " + engine::ToString(f.kind) + " " + f.detail);
    g.RecordDraws(false);
    if (const char* dir = std::getenv("ZH_GALLERY_DIR")) {
      std::string folder = std::string(dir) + "/" + size.Name();
      std::filesystem::create_directories(folder);
      std::string error;
      EXPECT_TRUE(g.SavePng(folder + "/" + name + ".png", &error)) << error;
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

/// Each check runs at every size of kScreenSizes.
class Screens : public testing::TestWithParam<ScreenSize> {};

}  // namespace

TEST_P(Screens, TheMenuAndEachOfItsWindowsReadWell) {
  ReportAtEnd report;
  ScreenRun run(report.faults, GetParam());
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
TEST_P(Screens, TheFullExperienceBarAndItsNewCardMarkerReadWell) {
  ReportAtEnd report;
  ScreenRun run(report.faults, GetParam());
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

TEST_P(Screens, EachStepOfTheMenuToursReadsWell) {
  ReportAtEnd report;
  for (int tour = 1; tour <= 4; ++tour) {
    SCOPED_TRACE("tour " + std::to_string(tour));
    ScreenRun run(report.faults, GetParam());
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

TEST_P(Screens, EachStepOfTheBuildTutorialReadsWell) {
  ReportAtEnd report;
  ScreenRun run(report.faults, GetParam());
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
      drag(place->transform().Position().xy(), {0.5f * float(run.size.width), 0.625f * float(run.size.height)});
      if ((built = run.Until([&] { return !tutorial->TUTORIAL_isProcessBuyStore; }, 2))) break;
    }
    ASSERT_TRUE(built) << step << ": no card of the tray builds it";
  }
  ASSERT_TRUE(run.Until([&] { return hands->handInfinity && hands->handInfinity->isShow; }, 5));
  run.Seconds(0.5);
  run.Look("tutorial.camera");
}

TEST_P(Screens, EachPhaseOfAMatchAndBothResultsReadWell) {
  ReportAtEnd report;
  for (bool win : {true, false}) {
    ScreenRun run(report.faults, GetParam());
    ASSERT_TRUE(run.host);
    HodManager* phases = run.StartMatchAtBuild();
    ASSERT_NE(phases, nullptr);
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

// ---- The board as a player sees it: a hit house's bar, a spawning warehouse's ring, the spots'
// labels during a warehouse drag, a card that cannot be paid at half opacity, and the heroes'
// fight beside the battle window. Each is looked at (the screens check and the gallery) and must
// be drawn.
namespace {

/// The items the frame as it stands draws.
std::vector<engine::DrawnItem> Drawn(ScreenRun& run) {
  engine::Graphics& g = *run.host->graphics();
  g.RecordDraws(true);
  g.RenderFrame();
  std::vector<engine::DrawnItem> items = g.LastDraws();
  g.RecordDraws(false);
  return items;
}

/// What `c` drew among `items`, or null.
const engine::DrawnItem* DrawnBy(const std::vector<engine::DrawnItem>& items, const engine::Component* c) {
  for (const engine::DrawnItem& it : items)
    if (it.source == c) return &it;
  return nullptr;
}

/// The opacity the UI groups above `g` gave it when its canvas last drew it.
float DrawnAlpha(const engine::Graphic& g) {
  engine::Canvas* canvas = g.GetCanvas();
  if (!canvas) return 0;
  for (const engine::CanvasEntry& e : canvas->Entries())
    if (e.graphic == &g) return e.alpha;
  return 0;
}

/// The live images on `o` and under it.
std::vector<const engine::Graphic*> ImagesUnder(engine::Object* o) {
  std::vector<const engine::Graphic*> out;
  if (o)
    for (engine::Image* i : o->FindAllInChildren<engine::Image>()) out.push_back(i);
  return out;
}

}  // namespace

TEST_P(Screens, TheBoardShowsBarsRingsLabelsDimmedCardsAndTheFightBesideItsWindow) {
  ReportAtEnd report;
  ScreenRun run(report.faults, GetParam());
  ASSERT_TRUE(run.host);
  HodManager* phases = run.StartMatchAtBuild();
  ASSERT_NE(phases, nullptr);
  run.Seconds(3);  // the camera has come to rest
  auto* tray = run.Find<StoreMM>();
  auto* base = run.Find<HouseMy_Base>();
  auto* spots = run.Find<ResMM>();
  auto* houses = run.Find<HouseMM>();
  ASSERT_TRUE(tray && base && spots && houses);
  engine::Camera* camera = nullptr;
  for (engine::Object* root : run.runtime().ActiveScene()->RootObjects())
    if (auto* c = root->FindInChildren<engine::Camera>(true); c && c->object().Tag() == "MainCamera") camera = c;
  ASSERT_NE(camera, nullptr);
  auto card = [&](TypeCard kind) -> UI_Card* {
    for (auto* place : {&tray->TRM_place1, &tray->TRM_place2, &tray->TRM_place3, &tray->TRM_place4})
      if (engine::Object* o = place->Get(); o && o->GetComponent<UI_Card>()->typeCard == kind) return o->GetComponent<UI_Card>();
    return nullptr;
  };
  ASSERT_TRUE(card(TypeCard::Sklad) && card(TypeCard::Beacon));
  // A warehouse 3.6 units from the wood nearest the base toward the base: in the player's
  // territory and within reach of the spot. The dragged house stands 7 % of the screen height
  // above the finger.
  ResMir* wood = nullptr;
  for (ResMir* r : spots->Spots())
    if (r->typeRes == TypeRes::Wood &&
        (!wood || (r->posMir2 - base->Pos2()).SqrLength() < (wood->posMir2 - base->Pos2()).SqrLength()))
      wood = r;
  ASSERT_NE(wood, nullptr);
  engine::Vec2 toBase = (base->Pos2() - wood->posMir2).Normalized();
  engine::Vec2 site = wood->posMir2 + toBase * 3.6f;
  engine::Vec2 finger = camera->WorldToScreenPoint({site.x, site.y, 0}).xy() - engine::Vec2{0, 0.07f * float(run.size.height)};
  engine::Input& input = run.host->input();
  engine::Handle<HodSub_HouseSpawner> spawner;

  struct Shown {
    const char* screen;
    std::function<void()> bring;                                    // the match to the state
    std::function<std::vector<const engine::Graphic*>()> graphics;  // drawn then
    float alpha;                                                    // at this opacity
    std::function<void()> more = [] {};                             // what else it shows
  };
  const Shown cases[] = {
      {"match.build.house-hit",
       [&] {
         base->MinusHealth(base->healthMax * 0.3f);
         run.Seconds(0.2);
       },
       [&] { return ImagesUnder(base->ui_HP ? &base->ui_HP->object() : nullptr); }, 1,
       [&] { EXPECT_NEAR(base->ui_HP->mySlider->Value(), 0.7f, 1e-4); }},
      {"match.build.drag-over-spots",
       [&] {
         engine::Vec2 from = card(TypeCard::Sklad)->transform().Position().xy();
         input.FeedTouch(0, engine::TouchPhase::Began, from);
         run.Seconds(0.05);
         for (int k = 1; k <= 10; ++k) {
           input.FeedTouch(0, engine::TouchPhase::Moved, from + (finger - from) * (float(k) / 10));
           run.host->Frame();
         }
         run.Seconds(0.3);
       },
       [&] {
         std::vector<const engine::Graphic*> labels;
         for (ResMir* r : spots->Spots()) labels.push_back(r->txt_info);
         return labels;
       },
       1,
       [&] {
         for (ResMir* r : spots->Spots()) EXPECT_EQ(r->txt_info->Text(), "0/2") << r->Path();
       }},
      {"match.build.warehouse-spawning",
       [&] {
         input.FeedTouch(0, engine::TouchPhase::Ended, finger);
         run.Seconds(0.1);
         for (House* h : houses->GetListHouse_my())
           if (dynamic_cast<HouseMy_Sklad*>(h)) spawner = h->object().GetComponent<HodSub_HouseSpawner>();
         run.Seconds(2.5);  // half way through the first worker's ring
       },
       [&] { return std::vector<const engine::Graphic*>{spawner.Get() ? spawner->imgKrug : nullptr}; }, 1,
       [&] {
         ASSERT_NE(spawner.Get(), nullptr) << "the warehouse is placed";
         EXPECT_GT(spawner->imgKrug->FillAmount(), 0.3f);
         EXPECT_LT(spawner->imgKrug->FillAmount(), 0.7f);
         for (ResMir* r : spots->Spots())
           EXPECT_FALSE(r->txt_info->object().ActiveInHierarchy()) << "the labels go with the drag";
       }},
      {"match.build.card-dimmed",
       [&] {
         // Too little wood for the warehouse (20), enough for the beacon (15).
         run.store().SetDataMain(K::countGameRes_Wood_float, 18.0f, false);
         run.Seconds(0.2);
       },
       [&] { return ImagesUnder(&card(TypeCard::Sklad)->object()); }, 0.5f,
       [&] {
         for (const engine::Graphic* g : ImagesUnder(&card(TypeCard::Beacon)->object()))
           EXPECT_NEAR(DrawnAlpha(*g), 1, 1e-4) << g->Path() << ": the beacon can be paid";
       }},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.screen);
    c.bring();
    run.Look(c.screen);
    std::vector<engine::DrawnItem> drawn = Drawn(run);
    std::vector<const engine::Graphic*> graphics = c.graphics();
    EXPECT_FALSE(graphics.empty()) << "nothing to draw it with";
    for (const engine::Graphic* g : graphics) {
      if (!g) {
        ADD_FAILURE() << "no graphic";
        continue;
      }
      EXPECT_NE(DrawnBy(drawn, g), nullptr) << g->Path() << " is not drawn";
      EXPECT_NEAR(DrawnAlpha(*g), c.alpha, 1e-4) << g->Path();
    }
    c.more();
  }

  // The arena's fight, with the battle window: no cell of the board and no hero lies under it.
  run.store().SetDataMain(K::countGameRes_Wood_float, 100.0f, false);
  ASSERT_TRUE(run.Until([&] { return phases->IsCurrentHod<Hod_Arena>(); }, 70));
  auto* heroes = run.Find<ArenaHeroMM>();
  ASSERT_NE(heroes, nullptr);
  heroes->CreateHero_freeCell(TypeHero::Simple_Sword, true, 3);
  heroes->CreateHero_freeCell(TypeHero::Epic_Archer, true, 2);
  heroes->CreateHero_freeCell(TypeHero::Simple_Sword, false, 3);
  phases->SwitchHod<Hod_ArenaBattle>();
  run.Seconds(3);
  ASSERT_TRUE(phases->IsCurrentHod<Hod_ArenaBattle>()) << "the fight goes on";
  run.Look("match.arena-fight");
  std::vector<engine::DrawnItem> drawn = Drawn(run);
  auto* process = run.Find<UI_WindProcessBattle>();
  ASSERT_TRUE(process && process->sliderMy);
  const engine::DrawnItem* body = DrawnBy(drawn, process->sliderMy->object().Parent()->GetComponent<engine::Image>());
  ASSERT_NE(body, nullptr) << "the battle window is open";
  int cells = 0, fighters = 0;
  for (const engine::DrawnItem& it : drawn) {
    if (it.space != engine::DrawSpace::World || !it.source) continue;
    const engine::Object& o = it.source->object();
    bool cell = o.GetComponentInParent<CellOne>() != nullptr, hero = o.GetComponentInParent<Hero>() != nullptr;
    if (!cell && !hero) continue;
    (hero ? fighters : cells) += 1;
    engine::RectF a = it.bounds, b = body->bounds;
    bool under = a.x < b.x + b.w - 2 && b.x < a.x + a.w - 2 && a.y < b.y + b.h - 2 && b.y < a.y + a.h - 2;
    EXPECT_FALSE(under) << it.path << " lies under the battle window";
  }
  // (Meshes of one order are drawn together: a few items hold them all.)
  EXPECT_GE(cells, 1) << "the board is drawn";
  EXPECT_GE(fighters, 1) << "and the heroes on it";
}

// Every handle an opponent can be given, measured in the match HUD's name label: the widest is drawn
// inside the label's box, clear of the opponent's avatar beside it, on a 9:16 phone and a tall one.
TEST(ScreensHud, TheWidestOpponentHandleIsDrawnInsideItsBoxClearOfTheAvatar) {
  for (ScreenSize size : {ScreenSize{540, 960}, ScreenSize{1080, 2400}}) {
    SCOPED_TRACE(size.Name());
    ReportAtEnd report;
    ScreenRun run(report.faults, size);
    ASSERT_TRUE(run.host);
    ASSERT_NE(run.StartMatchAtBuild(), nullptr);
    engine::Scene& s = *run.runtime().ActiveScene();
    engine::Object* box = s.Find("Hud/Canvas/Top/NameEnemy");
    engine::Object* avatar = s.Find("Hud/Canvas/Top/AvatarEnemy/Image");
    ASSERT_TRUE(box && avatar);
    auto* label = box->FindInChildren<engine::Label>(true);
    ASSERT_NE(label, nullptr);
    // Each handle's own width at the label's size; the widest is the one to draw.
    std::string widest;
    float widestWidth = 0;
    const std::vector<std::string> handles = ConfigMM::SplitNickS(run.Find<ConfigMM>()->NickS);
    ASSERT_GT(handles.size(), 600u);
    for (const std::string& h : handles) {
      label->SetText(h);
      if (float w = label->PreferredSize().x; w > widestWidth) widest = h, widestWidth = w;
    }
    const float boxWidth = label->Rect().Rect().w;
    EXPECT_GT(widestWidth, boxWidth) << "\"" << widest << "\" is wider than its box at its own size";
    run.store().SetDataMain(K::BUF_Enemy_name, widest, false);
    run.Seconds(0.1);
    EXPECT_EQ(label->Text(), widest);
    run.Look("match.hud.widest-handle");
    const std::vector<engine::DrawnItem> items = Drawn(run);
    const engine::DrawnItem* text = DrawnBy(items, label);
    const engine::DrawnItem* face = DrawnBy(items, avatar->GetComponent<engine::Image>());
    ASSERT_TRUE(text && text->rect && face);
    EXPECT_GE(text->bounds.x, text->rect->x - 1) << widest;
    EXPECT_LE(text->bounds.x + text->bounds.w, text->rect->x + text->rect->w + 1) << widest;
    EXPECT_LE(text->bounds.x + text->bounds.w, face->bounds.x) << "\"" << widest << "\" reaches the avatar";
  }
}

// On a tall screen (aspect 0.5 or narrower) the bars at the screen's edges, and what the windows
// show, keep clear of its cut-outs: no text in the top 29 or the bottom 20 canvas units, while the
// bars' bands still reach the screen's edges. Elsewhere they lie flush.
TEST_P(Screens, TheBarsAndWindowsKeepClearOfATallScreensCutOuts) {
  ReportAtEnd report;
  ScreenRun run(report.faults, GetParam());
  ASSERT_TRUE(run.host);
  const ScreenSize size = GetParam();
  const float h = float(size.height);
  const bool tall = 2 * size.width <= size.height;
  const float scale = std::min(float(size.width) / 540, h / 960);
  const float top = h - (tall ? 29 * scale : 0), bottom = tall ? 20 * scale : 0;
  auto startsWith = [](const std::string& path, const std::vector<std::string>& prefixes) {
    for (const std::string& p : prefixes)
      if (path.rfind(p, 0) == 0) return true;
    return false;
  };
  // The texts of `prefixes` lie between the cut-outs; the bands named reach the screen's edges.
  auto expectClear = [&](const std::string& screen, const std::vector<std::string>& prefixes,
                         const std::vector<std::string>& topBands, const std::vector<std::string>& bottomBands) {
    SCOPED_TRACE(screen);
    run.Look(screen);
    int texts = 0;
    for (const engine::DrawnItem& it : Drawn(run)) {
      if (it.isText && startsWith(it.path, prefixes)) {
        ++texts;
        EXPECT_LE(it.bounds.y + it.bounds.h, top + 1) << it.path << " \"" << it.text << "\" reaches into the top cut-out";
        EXPECT_GE(it.bounds.y, bottom - 1) << it.path << " \"" << it.text << "\" reaches into the bottom cut-out";
      }
      if (startsWith(it.path, topBands)) {
        EXPECT_GE(it.bounds.y + it.bounds.h, h - 1) << it.path << " leaves the top bare";
      }
      if (startsWith(it.path, bottomBands)) {
        EXPECT_LE(it.bounds.y, 1) << it.path << " leaves the bottom bare";
      }
    }
    EXPECT_GT(texts, 3) << "the screen shows its texts";
  };
  ASSERT_TRUE(StartScene(*run.host, 1));
  run.Seconds(2);
  expectClear("cutouts.menu", {"Main/Canvas/", "Winds/Wind1201/"}, {"Main/Canvas/TopBar/Back/"}, {"Main/Canvas/M_Bottom/Back/"});
  auto* winds = run.Find<WindManager>();
  ASSERT_NE(winds, nullptr);
  winds->OpenWind(TypeWind::Meta_Profile);  // over everything, up to the screen's edges
  run.Seconds(1.5);
  expectClear("cutouts.profile", {"Winds/Wind1212/"}, {"Winds/Wind1212/Panel/Shade/"}, {"Winds/Wind1212/Panel/Shade/"});
  HodManager* phases = run.StartMatchAtBuild();
  ASSERT_NE(phases, nullptr);
  run.Seconds(2);
  expectClear("cutouts.match", {"Hud/", "Tray/", "Countdown/"}, {"Hud/Canvas/Top/Bar/"}, {"Tray/TrayState/Bottom/Band/"});
}

// Each demo scene shows what it sets out whole at every shape, as a match shows its board: every
// renderer of its subject lies on the screen (a tall phone shows more above and below, not less
// across), and its screen reads well.
TEST_P(Screens, EachDemoSceneKeepsItsSubjectOnScreen) {
  using Subject = std::function<std::vector<engine::Object*>(engine::Scene&)>;
  const auto named = [](std::vector<std::string> names) -> Subject {
    return [names](engine::Scene& s) {
      std::vector<engine::Object*> out;
      for (const std::string& n : names)
        if (engine::Object* o = s.Find(n)) out.push_back(o);
      return out;
    };
  };
  const auto holding = []<class T>(T*) -> Subject {
    return [](engine::Scene& s) {
      std::vector<engine::Object*> out;
      for (engine::Object* root : s.RootObjects())
        for (T* t : root->FindAllInChildren<T>()) out.push_back(&t->object());
      return out;
    };
  };
  const struct {
    int scene;
    const char* name;
    Subject subject;
    size_t objects;  // how many the subject holds
  } demos[] = {
      {kKitsSceneIndex, "kits", named({"Wall", "Wall prepared", "Block", "Loaf"}), 4},
      {kPooledKitsSceneIndex, "pooled-kits", named({"Wall", "Enemy A", "Enemy B", "Crate", "Panel"}), 5},
      {kTestSceneIndex, "test", named({"Red house", "Blue house", "Red territory", "Road"}), 4},
      {kArenaSceneIndex, "arena", holding(static_cast<CellOne*>(nullptr)), 20},
      {kTerritorySceneIndex, "territory", holding(static_cast<House*>(nullptr)), 8},
  };
  ReportAtEnd report;
  const ScreenSize size = GetParam();
  for (const auto& d : demos) {
    SCOPED_TRACE(d.name);
    ScreenRun run(report.faults, size);
    ASSERT_TRUE(run.host);
    ASSERT_TRUE(StartScene(*run.host, d.scene));
    run.Seconds(0.5);
    run.Look(std::string("demo.") + d.name);
    engine::Scene& s = *run.runtime().ActiveScene();
    auto* camera = run.Find<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const std::vector<engine::Object*> subject = d.subject(s);
    EXPECT_GE(subject.size(), d.objects);
    int drawn = 0;
    for (engine::Object* o : subject)
      for (engine::Renderer* r : o->FindAllInChildren<engine::Renderer>()) {
        if (!r->IsActiveAndEnabled()) continue;
        ++drawn;
        const engine::Bounds b = r->VisibilityBounds();
        for (int corner = 0; corner < 8; ++corner) {
          const engine::Vec3 p = b.center + engine::Vec3{corner & 1 ? b.extents.x : -b.extents.x,
                                                         corner & 2 ? b.extents.y : -b.extents.y,
                                                         corner & 4 ? b.extents.z : -b.extents.z};
          const engine::Vec3 at = camera->WorldToScreenPoint(p);
          EXPECT_TRUE(at.x >= -1 && at.x <= size.width + 1 && at.y >= -1 && at.y <= size.height + 1)
              << r->object().Path() << " reaches off the screen at " << at.x << "," << at.y;
        }
      }
    EXPECT_GE(drawn, int(d.objects)) << "the subject is drawn";
  }
}

// The territory fixture marks each house with a disc: a house that dies takes its disc with it, and
// the others keep theirs.
TEST(ScreensDemo, ATerritoryFixturesHouseTakesItsMarkWhenItDies) {
  ReportAtEnd report;
  ScreenRun run(report.faults, {540, 960});
  ASSERT_TRUE(run.host);
  ASSERT_TRUE(StartScene(*run.host, kTerritorySceneIndex));
  run.Seconds(0.5);
  std::vector<House*> houses;
  for (engine::Object* root : run.runtime().ActiveScene()->RootObjects())
    for (House* h : root->FindAllInChildren<House>()) houses.push_back(h);
  ASSERT_EQ(houses.size(), 8u);
  std::map<const House*, const engine::Renderer*> marks;
  for (House* h : houses)
    for (engine::Transform* child : h->transform().Children())
      if (child->object().Name() == "Mark") marks[h] = child->object().GetComponent<engine::Renderer>();
  ASSERT_EQ(marks.size(), houses.size()) << "each house carries its mark";
  // The marks share one batch when drawn: what draws is what stays live.
  const auto marksDrawn = [&] {
    std::set<const House*> out;
    for (const auto& [h, mark] : marks)
      if (mark && mark->IsActiveAndEnabled()) out.insert(h);
    return out;
  };
  EXPECT_EQ(marksDrawn().size(), houses.size()) << "each house shows its mark";
  House* dead = nullptr;
  for (House* h : houses)
    if ((h->object().Name() + h->object().TemplateName()).find("Tower") != std::string::npos) dead = h;
  ASSERT_NE(dead, nullptr);
  dead->MinusHealth(dead->healthMax + 1);
  ASSERT_TRUE(run.Until([&] { return !dead->object().ActiveInHierarchy(); }, 10)) << "the tower's death ends";
  run.Seconds(0.5);
  const std::set<const House*> after = marksDrawn();
  EXPECT_EQ(after.count(dead), 0u) << dead->object().Path() << " leaves its mark on the map";
  EXPECT_EQ(after.size(), houses.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(AtSize, Screens, testing::ValuesIn(kScreenSizes),
                         [](const testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });
