// A battle scene opened directly (`zonehold --scene N`, no match starter before it), on a headless
// host from a fresh folder: it is handed over as the starter hands a match over, a house dragged
// from the tray shows its marker where it cannot stand, the win window has all its lines, the
// map zooms by pinch and wheel, a dragged warehouse scrolls its path, and the battle window has its
// sliders. A scene built with a reference left unset names it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/BattleMap.h"
#include "app/lib/BattleScene.h"
#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "battle/hud/UI_WindProcessBattle.h"
#include "battle/map/CameraMM.h"
#include "battle/board/UserAction_Build.h"
#include "battle/hud/UI_WindWin2.h"
#include "battle/hud/UI_winRewardOne.h"
#include "framework/windows/WindManager.h"
#include "battle/board/HouseMy_Base.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PathRenderer.h"
#include "engine/ui/Controls.h"
#include "framework/overlays/IFollowerElem.h"
#include "framework/overlays/UIFollowerManager.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/IDataMainManager.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using K = DataMainPeremen;

namespace {

struct DirectScene {
  testing_support::TempFolder folder;
  std::unique_ptr<EngineHost> host;

  explicit DirectScene(int scene) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    Options options;
    options.headless = true;
    options.scene = scene;
    options.seed = 3;
    options.dataDir = folder.path;
    std::string error;
    host = EngineHost::Create(options, EngineHost::Mode::Headless, 3, std::nullopt, &error,
                              std::string(ZH_SOURCE_DIR) + "/data");
    EXPECT_TRUE(host) << error;
    if (host) {
      EXPECT_TRUE(StartScene(*host, scene));
    }
  }
  IDataMainManager& Store() { return host->runtime().projectContainer().Resolve<IDataMainManager>(); }
  template <class T>
  T* Find() {
    for (engine::Object* root : host->runtime().ActiveScene()->RootObjects())
      if (T* t = root->FindInChildren<T>(true)) return t;
    return nullptr;
  }
  bool SavedTutorialFlag() {
    std::ifstream in(folder.File("DataMain.bin"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto table = ReadDataMainFile(bytes);
    EXPECT_TRUE(table);
    return table && std::get<bool>(DataMain::Read(*table, K::isTutorialNeed));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->Frame();
  }
};

}  // namespace

TEST(DirectBattleScene, IsHandedOverAsTheStarterWouldAndPlaysNoTutorial) {
  struct Case {
    int scene;
    bool tutorial;
  } cases[] = {{3, false}, {8, false}, {2, true}};
  for (Case c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    engine::LogCapture log;
    DirectScene d(c.scene);
    ASSERT_TRUE(d.host);
    IDataMainManager& store = d.Store();
    // The first incomplete arena of a fresh folder, taken by the result windows at loading.
    EXPECT_EQ(store.Get<int32_t>(K::GAME_numberArena), 1);
    ASSERT_NE(d.Find<UI_WindWin2>(), nullptr);
    EXPECT_EQ(d.Find<UI_WindWin2>()->numberArena, 1);
    EXPECT_EQ(store.Get<int32_t>(K::GameHeart_my), 5);
    // A map of the ladder is no tutorial, and the file still says what it said.
    EXPECT_EQ(store.Get<bool>(K::isTutorialNeed), c.tutorial);
    EXPECT_TRUE(d.SavedTutorialFlag()) << "the flag is cleared without saving";
    d.Frames(30);
    EXPECT_FALSE(log.Contains("no TutorialMM")) << "the loading took the scene for the tutorial match";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
}

TEST(DirectBattleScene, AHandOverThatCannotBeSavedIsLoggedAndTheMatchStillPlaysAsNoTutorial) {
  testing_support::TempFolder folder;
  { std::ofstream(folder.File("file")) << "x"; }
  engine::LogCapture log;
  Options options;
  options.headless = true;
  options.dataDir = folder.File("file") + "/data";  // under a plain file: nothing can be written
  std::string error;
  auto host = EngineHost::Create(options, EngineHost::Mode::Headless, 3, std::nullopt, &error,
                                 std::string(ZH_SOURCE_DIR) + "/data");
  ASSERT_TRUE(host) << error;
  ASSERT_TRUE(StartScene(*host, 4));
  auto& store = host->runtime().projectContainer().Resolve<IDataMainManager>();
  EXPECT_TRUE(log.Contains("the hand-over is not saved", engine::LogLevel::Error));
  EXPECT_FALSE(store.Get<bool>(K::isTutorialNeed));
  EXPECT_EQ(store.Get<int32_t>(K::GAME_numberArena), 1);
  for (int i = 0; i < 30; ++i) host->Frame();
  EXPECT_FALSE(log.Contains("no TutorialMM"));
}

TEST(DirectBattleScene, AHouseDraggedWhereItCannotStandShowsItsMarker) {
  DirectScene d(3);
  ASSERT_TRUE(d.host);
  d.Frames(150);  // loading done, the build countdown runs
  auto* followers = d.Find<UIFollowerManager>();
  auto* build = d.Find<UserAction_Build>();
  ASSERT_NE(followers, nullptr) << "the battle scene has a follower service";
  ASSERT_NE(build, nullptr);
  engine::Input& input = d.host->input();
  // From the first tray card (a warehouse) up onto the player's base, where nothing may stand.
  input.FeedTouch(0, engine::TouchPhase::Began, {85, 58});
  d.Frames(2);
  engine::Camera* camera = nullptr;
  for (engine::Object* root : d.host->runtime().ActiveScene()->RootObjects())
    if (auto* c = root->FindInChildren<engine::Camera>(true); c && c->object().Tag() == "MainCamera") camera = c;
  ASSERT_NE(camera, nullptr);
  auto* base = d.Find<HouseMy_Base>();
  ASSERT_NE(base, nullptr);
  engine::Vec3 onBase = camera->WorldToScreenPoint(base->transform().Position());
  // The house stands 7 % of the screen height above the finger.
  engine::Vec2 finger{onBase.x, onBase.y - 0.07f * 960};
  for (int i = 1; i <= 10; ++i) {
    input.FeedTouch(0, engine::TouchPhase::Moved, engine::Vec2{85, 58} + (finger - engine::Vec2{85, 58}) * (float(i) / 10));
    d.Frames(1);
  }
  d.Frames(2);
  ASSERT_EQ(build->Follower(), UserAction_Build::MyEnumBuildFollower::stop);
  EXPECT_EQ(followers->FreeCopies(TypeUIFollower::stop), 0u) << "the stop marker is out";
  EXPECT_TRUE(followers->IsOnSceneState());
  engine::Object* shown = nullptr;
  for (IFollowerElem* e : followers->object().FindAllInChildren<IFollowerElem>(true))
    if (e->typeUIFollower() == TypeUIFollower::stop && e->GetGameObject().ActiveInHierarchy()) shown = &e->GetGameObject();
  ASSERT_NE(shown, nullptr);
  EXPECT_GT(shown->transform().Position().y, onBase.y) << "the marker stands over the house";
  // Released there: the house flies back, the marker goes.
  input.FeedTouch(0, engine::TouchPhase::Ended, finger);
  d.Frames(40);
  EXPECT_EQ(followers->FreeCopies(TypeUIFollower::stop), 1u);
  EXPECT_FALSE(followers->IsOnSceneState());
}

TEST(DirectBattleScene, TheWinWindowShowsEveryRewardLineAndTheChestNoteOnlyWhereNoPlaceIsFree) {
  DirectScene d(3);
  ASSERT_TRUE(d.host);
  d.Frames(5);
  auto* win = d.Find<UI_WindWin2>();
  ASSERT_NE(win, nullptr);
  UI_winRewardOne* lines[] = {win->winRewardOne_gem, win->winRewardOne_hamer, win->winRewardOne_key,
                              win->winRewardOne_exes, win->winRewardOne_cup, win->winRewardOne_chest};
  for (UI_winRewardOne* line : lines) {
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->myContText.Get() != nullptr, line == win->winRewardOne_chest) << "a note under the chest line only";
  }
  auto* winds = d.Find<WindManager>();
  ASSERT_NE(winds, nullptr);
  winds->OpenWind(TypeWind::WinArena2);
  d.Frames(200);  // every line revealed
  for (UI_winRewardOne* line : lines) EXPECT_TRUE(line->IsContShown()) << "the arena's row and record are there";
  EXPECT_FALSE(win->winRewardOne_chest->myContText->ActiveSelf()) << "a fresh folder has free chest places";
}

TEST(DirectBattleScene, APinchAndTheWheelZoomTheMapWithinItsLimits) {
  DirectScene d(3);
  ASSERT_TRUE(d.host);
  d.Frames(150);  // the build countdown runs: the player may pan and zoom
  auto* camera = d.Find<CameraMM>();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->IsUserCanMove());
  const engine::Vec2 limits = camera->orthoSize_MinMax;
  engine::Input& input = d.host->input();
  const engine::Vec2 mid = input.ScreenSize() * 0.5f;
  auto inLimits = [&](float size) { return size >= limits.x && size <= limits.y; };
  const float start = camera->OrthoSizeNow();
  ASSERT_TRUE(inLimits(start));

  // Two fingers spread by a tenth of the screen height: the view comes closer.
  using P = engine::TouchPhase;
  const float h = input.ScreenSize().y;
  input.FeedTouch(1, P::Began, mid - engine::Vec2{40, 0});
  d.Frames(1);
  input.FeedTouch(2, P::Began, mid + engine::Vec2{40, 0});
  d.Frames(1);
  input.FeedTouch(1, P::Moved, mid - engine::Vec2{40 + 0.05f * h, 0});
  input.FeedTouch(2, P::Moved, mid + engine::Vec2{40 + 0.05f * h, 0});
  d.Frames(1);
  const float pinched = camera->OrthoSizeNow();
  EXPECT_LT(pinched, start);
  EXPECT_TRUE(inLimits(pinched)) << pinched;
  // Spread far beyond the screen: it stops at the nearest view the map allows.
  input.FeedTouch(1, P::Moved, mid - engine::Vec2{4 * h, 0});
  input.FeedTouch(2, P::Moved, mid + engine::Vec2{4 * h, 0});
  d.Frames(1);
  EXPECT_EQ(camera->OrthoSizeNow(), limits.x);
  input.FeedTouch(1, P::Ended, mid);
  input.FeedTouch(2, P::Ended, mid);
  d.Frames(10);

  // The wheel turned towards the user pinches in: the view goes further out, up to its limit.
  input.FeedMouseMove(mid);
  const float before = camera->OrthoSizeNow();
  for (int i = 0; i < 3; ++i) {
    input.FeedWheel(-2);
    d.Frames(2);
  }
  d.Frames(30);
  EXPECT_GT(camera->OrthoSizeNow(), before);
  EXPECT_TRUE(inLimits(camera->OrthoSizeNow())) << camera->OrthoSizeNow();
}

TEST(DirectBattleScene, AWarehouseDraggedFromTheTrayScrollsItsPreviewPath) {
  DirectScene d(3);
  ASSERT_TRUE(d.host);
  d.Frames(150);
  auto* build = d.Find<UserAction_Build>();
  ASSERT_NE(build, nullptr);
  auto* path = build->object().FindInChildren<engine::PathRenderer>(true);
  ASSERT_NE(path, nullptr) << "the build mode has its preview path";
  engine::Input& input = d.host->input();
  // From the first tray card (a warehouse) up over the map.
  input.FeedTouch(0, engine::TouchPhase::Began, {85, 58});
  d.Frames(2);
  input.FeedTouch(0, engine::TouchPhase::Moved, {270, 400});
  d.Frames(2);
  ASSERT_TRUE(build->IS_Action()) << "the warehouse is being dragged";
  const engine::Vec2 first = path->shape.textureOffset;
  d.Frames(30);
  const engine::Vec2 later = path->shape.textureOffset;
  EXPECT_NEAR(engine::Vec2::Distance(first, later), 2 * 30 / 60.0f, 1e-3) << "it scrolls by 2 a second";
  input.FeedTouch(0, engine::TouchPhase::Ended, {85, 58});
  d.Frames(2);
}

TEST(DirectBattleScene, TheBattleWindowShowsBothSidesSharesOnItsSliders) {
  DirectScene d(3);
  ASSERT_TRUE(d.host);
  d.Frames(5);
  auto* battle = d.Find<UI_WindProcessBattle>();
  ASSERT_NE(battle, nullptr);
  ASSERT_NE(battle->sliderMy, nullptr);
  ASSERT_NE(battle->sliderEnemy, nullptr);
  for (engine::Slider* s : {battle->sliderMy, battle->sliderEnemy}) s->SetValue(0.3f);
  auto* winds = d.Find<WindManager>();
  ASSERT_NE(winds, nullptr);
  winds->OpenWind(TypeWind::Battle_ProcessBattle);
  d.Frames(2);
  for (engine::Slider* s : {battle->sliderMy, battle->sliderEnemy}) {
    EXPECT_TRUE(s->object().ActiveInHierarchy()) << "shown with the window";
    EXPECT_EQ(s->Value(), 1) << "full as the window opens";
  }
  // The fight begins with no heroes on either side: both shares read nothing left.
  battle->UpdateParam(int32_t{1}, 0);
  d.Frames(3);
  battle->UpdateParam(int32_t{2}, 0);
  d.Frames(20);
  EXPECT_EQ(battle->sliderMy->Value(), 0);
  EXPECT_EQ(battle->sliderEnemy->Value(), 0);
}

TEST(DirectBattleScene, ABattleSceneBuiltWithAReferenceLeftUnsetNamesSceneObjectAndField) {
  testing_support::TempFolder folder;
  engine::LogCapture log;
  Options options;
  options.headless = true;
  options.dataDir = folder.path;
  std::string error;
  auto host = EngineHost::Create(options, EngineHost::Mode::Headless, 3, std::nullopt, &error,
                                 std::string(ZH_SOURCE_DIR) + "/data");
  ASSERT_TRUE(host) << error;
  engine::Runtime& runtime = host->runtime();
  RegisterGame(runtime);
  // The battle scene's own assembly, then one reference cut after it.
  runtime.RegisterScene(3, "Map3", [](engine::Scene& s) {
    BuildBattleScene(s, LoadBattleMap(s.runtime().editorData(), 3));
    for (engine::Object* root : s.RootObjects())
      if (auto* w = root->FindInChildren<UI_WindProcessBattle>(true)) w->sliderEnemy = nullptr;
  });
  runtime.LoadScene(3);
  const std::string line = "scene 3 \"Map3\": object \"Winds/Wind14\" field \"UI_WindProcessBattle.sliderEnemy\" is not set";
  EXPECT_EQ(runtime.SceneFaults(), std::vector<std::string>{line});
  EXPECT_TRUE(log.Contains(line, engine::LogLevel::Error));
}
