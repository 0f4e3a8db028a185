// A battle scene opened directly (`zonehold --scene N`, no match starter before it), on a headless
// host from a fresh folder: it is handed over as the starter hands a match over, a house dragged
// from the tray shows its marker where it cannot stand and a tower its zone circle, the tutorial's
// hand shows each guided drag and the camera's figure of eight, the win window has all its lines,
// the map zooms by pinch and wheel, a dragged warehouse scrolls its path, and the battle window has
// its sliders. A scene built with a reference left unset names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/scene/BattleMap.h"
#include "battle/scene/BattleScene.h"
#include "app/lib/EngineHost.h"
#include "app/lib/Game.h"
#include "battle/hud/UI_WindProcessBattle.h"
#include "battle/map/CameraMM.h"
#include "battle/board/UserAction_Build.h"
#include "battle/hud/UI_WindWin2.h"
#include "battle/hud/UI_winRewardOne.h"
#include "framework/windows/WindManager.h"
#include "battle/board/HouseMy_Base.h"
#include "battle/board/HouseMy_ZonaKrug.h"
#include "battle/board/UI_Card.h"
#include "battle/match/StoreMM.h"
#include "battle/match/TutorialMM.h"
#include "engine/render/PathRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/overlays/HandManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/PathRenderer.h"
#include "engine/ui/Controls.h"
#include "framework/overlays/IFollowerElem.h"
#include "framework/overlays/UIFollowerManager.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/IDataMainManager.h"
#include "support/LoggedErrors.h"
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
  /// Frames until `done` holds, at most `limit`; whether it held.
  template <class F>
  bool FramesUntil(F done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) host->Frame();
    return done();
  }
  /// Lays the canvases out every frame, as a window does, so screen positions of the UI are live.
  void LayOutEveryFrame() { host->runtime().projectContainer().Resolve<engine::EventSystem>().SetLayoutEveryFrame(true); }
  engine::Camera& MainCamera() {
    for (engine::Object* root : host->runtime().ActiveScene()->RootObjects())
      if (auto* c = root->FindInChildren<engine::Camera>(true); c && c->object().Tag() == "MainCamera") return *c;
    throw std::runtime_error("no main camera");
  }
  /// A finger from `from` to `to` in `steps` frames, held there a frame, then lifted.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
    engine::Input& input = host->input();
    input.FeedTouch(0, engine::TouchPhase::Began, from);
    Frames(2);
    for (int i = 1; i <= steps; ++i) {
      input.FeedTouch(0, engine::TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
      Frames(1);
    }
    input.FeedTouch(0, engine::TouchPhase::Ended, to);
    Frames(1);
  }
};

// Whether the hands' layer draws anything: its group is not faded out and some picture under it
// is live.
bool HandsShown(HandManager& hands) {
  engine::Canvas* canvas = hands.Get_Camera_Canvas().second;
  if (!canvas || !canvas->Enabled() || !canvas->object().ActiveInHierarchy()) return false;
  if (auto* group = canvas->object().GetComponent<engine::UiGroup>(); group && group->Alpha() <= 0) return false;
  for (engine::Image* i : canvas->object().FindAllInChildren<engine::Image>())
    if (i->Enabled() && i->object().ActiveInHierarchy() && i->Alpha() > 0) return true;
  return false;
}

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

TEST(DirectBattleScene, AHandOverThatCannotBeSavedWarnsAndTheMatchStillPlaysAsNoTutorial) {
  testing_support::TempFolder folder;
  { std::ofstream(folder.File("file")) << "x"; }
  engine::LogCapture log;
  // Every store's save fails, and so does the settings store's: warnings, never an error.
  Options options;
  options.headless = true;
  options.dataDir = folder.File("file") + "/data";  // under a plain file: nothing can be written
  std::string error;
  auto host = EngineHost::Create(options, EngineHost::Mode::Headless, 3, std::nullopt, &error,
                                 std::string(ZH_SOURCE_DIR) + "/data");
  ASSERT_TRUE(host) << error;
  ASSERT_TRUE(StartScene(*host, 4));
  auto& store = host->runtime().projectContainer().Resolve<IDataMainManager>();
  EXPECT_TRUE(log.Contains("progress", engine::LogLevel::Warning));
  EXPECT_FALSE(store.Get<bool>(K::isTutorialNeed));
  EXPECT_EQ(store.Get<int32_t>(K::GAME_numberArena), 1);
  for (int i = 0; i < 30; ++i) host->Frame();
  EXPECT_FALSE(log.Contains("no TutorialMM"));
  EXPECT_EQ(host->control().Match().buildPhases, 1) << "the match's start, unsaved, does not stop it";
  EXPECT_TRUE(store.Get<bool>(K::GAME_isPlayStart));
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

TEST(DirectBattleScene, TheTutorialsHandShowsEachGuidedDragFromItsCardAndTheFigureEightThenLeaves) {
  DirectScene d(2);
  ASSERT_TRUE(d.host);
  d.LayOutEveryFrame();
  auto* tutorial = d.Find<TutorialMM>();
  auto* hands = d.Find<HandManager>();
  auto* tray = d.Find<StoreMM>();
  ASSERT_TRUE(tutorial && hands && tray);
  engine::Camera& camera = d.MainCamera();
  // The three guided builds: the card dragged, and the tray place its hint starts from.
  struct Step {
    TypeCard card;
    engine::Handle<engine::Object> StoreMM::*place;
  } steps[] = {{TypeCard::Sklad, &StoreMM::TRM_place2}, {TypeCard::Beacon, &StoreMM::TRM_place1},
               {TypeCard::Sklad, &StoreMM::TRM_place2}};
  for (const Step& step : steps) {
    SCOPED_TRACE("card " + std::to_string(static_cast<int>(step.card)));
    ASSERT_TRUE(d.FramesUntil([&] { return tutorial->TUTORIAL_isProcessBuyStore; }, 600));
    ASSERT_EQ(tutorial->TUTORIAL_canBuyTypeCard, step.card);
    engine::Object* place = (tray->*step.place).Get();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetComponent<UI_Card>()->typeCard, step.card) << "the hint starts on the step's card";
    engine::Vec2 from = place->transform().Position().xy();
    engine::Vec2 target = tutorial->TUTORIAL_Vector2_target;
    engine::Vec2 to = camera.WorldToScreenPoint({target.x, target.y, 0}).xy();
    // Over one and a half loops of the hint the hand passes both ends.
    engine::Object* hand = hands->HandStatic();
    ASSERT_NE(hand, nullptr);
    float nearFrom = 1e9f, nearTo = 1e9f;
    for (int i = 0; i < 135; ++i) {
      if (hand->ActiveInHierarchy()) {
        engine::Vec2 at = hand->transform().Position().xy();
        nearFrom = std::min(nearFrom, engine::Vec2::Distance(at, from));
        nearTo = std::min(nearTo, engine::Vec2::Distance(at, to));
      }
      d.Frames(1);
    }
    EXPECT_TRUE(HandsShown(*hands));
    EXPECT_LT(nearFrom, 4.0f) << "the hand starts on the card";
    EXPECT_LT(nearTo, 4.0f) << "and travels to the step's point";
    // The player drags that card anywhere over the map: the house goes to the step's point.
    d.Drag(from, {270, 600});
    EXPECT_TRUE(d.FramesUntil([&] { return !tutorial->TUTORIAL_isProcessBuyStore; }, 5));
    d.Frames(2);
    EXPECT_FALSE(hand->ActiveInHierarchy()) << "the hint ends with the build";
  }
  // The camera step: the figure of eight runs until the player has moved the camera.
  ASSERT_TRUE(d.FramesUntil([&] { return hands->handInfinity && hands->handInfinity->isShow; }, 300));
  engine::Object* figure = hands->handInfinity->RT_hand.Get();
  ASSERT_NE(figure, nullptr);
  d.Frames(2);
  EXPECT_TRUE(figure->ActiveInHierarchy());
  EXPECT_TRUE(HandsShown(*hands));
  engine::Vec2 first = figure->transform().Position().xy();
  d.Frames(20);
  EXPECT_GT(engine::Vec2::Distance(figure->transform().Position().xy(), first), 20.0f) << "the hand moves";
  for (int i = 0; i < 6 && hands->handInfinity->isShow; ++i) d.Drag({270, 700}, {270, 300}, 20);
  EXPECT_FALSE(hands->handInfinity->isShow) << "a camera moved far enough ends the step";
  // The arena follows; no hand stays over it or any window later.
  d.Frames(400);
  EXPECT_FALSE(d.Store().Get<bool>(K::isTutorialNeed));
  EXPECT_FALSE(hands->IsViewUI());
  EXPECT_FALSE(HandsShown(*hands)) << "no hand is left over the game";
}

TEST(DirectBattleScene, ATowerBeingPlacedShowsTheCircleOfItsZone) {
  DirectScene d(3);
  ASSERT_TRUE(d.host);
  d.LayOutEveryFrame();
  d.Frames(150);  // loading done, the build countdown runs
  auto* tray = d.Find<StoreMM>();
  auto* build = d.Find<UserAction_Build>();
  auto* base = d.Find<HouseMy_Base>();
  ASSERT_TRUE(tray && build && base);
  engine::Object* card = tray->TRM_place3.Get();
  ASSERT_EQ(card->GetComponent<UI_Card>()->typeCard, TypeCard::Tower);
  // Four units in front of the base, inside its zone; the house stands 7 % of the screen above
  // the finger.
  engine::Vec3 spot = base->transform().Position() + engine::Vec3{0, 4, 0};
  engine::Vec2 onSpot = d.MainCamera().WorldToScreenPoint(spot).xy();
  engine::Vec2 finger{onSpot.x, onSpot.y - 0.07f * 960};
  engine::Vec2 from = card->transform().Position().xy();
  engine::Input& input = d.host->input();
  input.FeedTouch(0, engine::TouchPhase::Began, from);
  d.Frames(2);
  for (int i = 1; i <= 10; ++i) {
    input.FeedTouch(0, engine::TouchPhase::Moved, from + (finger - from) * (float(i) / 10));
    d.Frames(1);
  }
  d.Frames(2);
  auto* tower = dynamic_cast<HouseMy_ZonaKrug*>(build->Dragged());
  ASSERT_NE(tower, nullptr) << "a tower is dragged";
  ASSERT_EQ(build->Follower(), UserAction_Build::MyEnumBuildFollower::not_) << "on a spot where it may stand";
  engine::Object* circle = tower->GOB_vizualZonaKrug;
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(circle->ActiveInHierarchy());
  auto* ring = circle->GetComponent<engine::PathRenderer>();
  ASSERT_NE(ring, nullptr) << "the circle is drawn";
  EXPECT_TRUE(ring->Enabled());
  EXPECT_FALSE(ring->PathMesh().triangles.empty());
  // Round the house, of the zone a tower claims (data/tables/houses.json).
  engine::Vec3 centre = tower->transform().Position();
  ASSERT_GE(ring->Points().size(), 16u);
  for (engine::Vec3 p : ring->Points())
    EXPECT_NEAR(engine::Vec3::Distance(circle->transform().TransformPoint(p), centre), 3.0f, 1e-3f);
  // Placed: the circle goes.
  input.FeedTouch(0, engine::TouchPhase::Ended, finger);
  d.Frames(2);
  EXPECT_FALSE(build->IS_Action());
  EXPECT_FALSE(circle->ActiveInHierarchy());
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
  const std::string line = "scene 3 \"Map3\": object \"Winds/Wind14\" field \"UI_WindProcessBattle.sliderEnemy\" is not set";
  testing_support::ExpectLoggedError fault(line);
  runtime.LoadScene(3);
  EXPECT_EQ(runtime.SceneFaults(), std::vector<std::string>{line});
}

// A warehouse drag held still over the map draws its path on every frame, whatever its texture's
// scroll: each frame's picture differs from the same frame drawn without the path along its line.
TEST(DirectBattleScene, AHeldWarehouseDragDrawsItsPathOnEveryFrame) {
  testing_support::TempFolder folder;
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  Options options;
  options.seed = 3;
  options.dataDir = folder.path;
  std::string error;
  auto host = EngineHost::Create(options, EngineHost::Mode::Screenshot, 3, std::nullopt, &error,
                                 std::string(ZH_SOURCE_DIR) + "/data");
  ASSERT_TRUE(host) << error;
  ASSERT_TRUE(StartScene(*host, 3));
  engine::Graphics& g = *host->graphics();
  g.SetDrawEveryFrame(false);
  for (int i = 0; i < 150; ++i) host->Frame();
  engine::Scene& scene = *host->runtime().ActiveScene();
  auto* build = scene.FindFirst<UserAction_Build>();
  ASSERT_NE(build, nullptr);
  auto* path = build->object().FindInChildren<engine::PathRenderer>(true);
  ASSERT_NE(path, nullptr);
  engine::Input& input = host->input();
  input.FeedTouch(0, engine::TouchPhase::Began, {85, 58});  // the tray's warehouse card
  host->Frame();
  host->Frame();
  input.FeedTouch(0, engine::TouchPhase::Moved, {180, 290});  // inside the territory, by the wood
  host->Frame();
  host->Frame();
  ASSERT_TRUE(build->IS_Action()) << "the warehouse is dragged";
  ASSERT_TRUE(path->object().ActiveInHierarchy()) << "near a spot";
  engine::Camera* camera = nullptr;
  for (engine::Object* root : scene.RootObjects())
    if (auto* c = root->FindInChildren<engine::Camera>(true); c && c->object().Tag() == "MainCamera") camera = c;
  ASSERT_NE(camera, nullptr);
  // Points along the middle of the path's line on screen, clear of the spot and the house at its ends.
  auto line = [&] {
    std::vector<engine::Vec2> at;
    const engine::Transform& t = path->transform();
    engine::Vec3 a = camera->WorldToScreenPoint(t.TransformPoint(path->Points().front()));
    engine::Vec3 b = camera->WorldToScreenPoint(t.TransformPoint(path->Points().back()));
    for (int k = 0; k <= 40; ++k) {
      float f = 0.25f + 0.5f * float(k) / 40;
      at.push_back({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
    }
    return at;
  };
  auto pixels = [&](const std::vector<engine::Vec2>& at) {
    g.RenderFrame();
    std::vector<engine::Color> out;
    for (engine::Vec2 p : at) out.push_back(g.ReadPixel(int(p.x), int(p.y)).value_or(engine::Color{}));
    return out;
  };
  int missing = 0;
  for (int frame = 0; frame < 100; ++frame) {
    host->Frame();
    std::vector<engine::Vec2> at = line();
    std::vector<engine::Color> with = pixels(at);
    path->SetEnabled(false);
    std::vector<engine::Color> without = pixels(at);
    path->SetEnabled(true);
    int differ = 0;
    for (size_t i = 0; i < at.size(); ++i)
      differ += std::abs(with[i].r - without[i].r) + std::abs(with[i].g - without[i].g) + std::abs(with[i].b - without[i].b) > 0.1f;
    missing += differ < 5;
  }
  EXPECT_EQ(missing, 0) << "frames of 100 without the path";
  input.FeedTouch(0, engine::TouchPhase::Ended, {85, 58});
  host->Frame();
}
