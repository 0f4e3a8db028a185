// The build tutorial of the first match, scripted: three guided builds reported done as the
// drag-to-build action reports them, the camera step, and the end that clears the tutorial for good.
#include <gtest/gtest.h>

#include "battle/match/TutorialLand.h"
#include "battle/match/TutorialMM.h"
#include "engine/render/Camera.h"
#include "framework/saves/DataMainManager.h"
#include "tests/battle/PhaseFixture.h"

using namespace battle_test;
using K = DataMainPeremen;

namespace {

// The callback handed to m's constructor writes to tutorial, camera and labels, so those three
// stay declared above m and are ready however early it runs. Declared below, the vector might not
// exist yet and the pointers would be reset to null afterwards.
struct TutorialScene {
  TutorialMM* tutorial = nullptr;
  engine::Object* camera = nullptr;
  std::vector<engine::Object*> labels;
  PhaseScene m;

  TutorialScene()
      : m(PhaseScene::Options{true, true, [this](engine::Scene& s) {
          engine::Object& cam = s.CreateObject("Main Camera");
          cam.SetTag("MainCamera");
          cam.transform().SetPosition({0, 0, -20});
          cam.AddComponent<engine::Camera>();
          camera = &cam;
          engine::Object& land = s.CreateObject("Land");
          auto& points = land.AddComponent<TutorialLand>();
          auto point = [&](const char* name, engine::Vec2 at) {
            engine::Object& p = s.CreateObject(name, &land);
            p.transform().SetPosition({at.x, at.y, 0});
            return engine::Handle<engine::Object>(p);
          };
          points.TFM_sklad1 = point("Sklad1", {2, -3});
          points.TFM_beacon = point("Beacon", {0, -1});
          points.TFM_sklad2 = point("Sklad2", {-2, -3});
          engine::Object& t = s.CreateObject("TutorialMM");
          tutorial = &t.AddComponent<TutorialMM>();
          engine::Object& state = s.CreateObject("State", &t);
          state.CreateContainer("Tutorial");
          state.AddComponent<SceneState>();
          for (auto* field : {&tutorial->lable_buildSklad1, &tutorial->lable_buildBeacon, &tutorial->lable_buildSklad2}) {
            labels.push_back(&s.CreateObject("Label", &t));
            *field = labels.back();
          }
        }}) {}

  /// The guided build of the current step is placed and paid.
  void Built() { tutorial->SET_TUTORIAL_isProcessBuyStore__FINISH(); }
};

}  // namespace

TEST(BuildTutorial, ThreeGuidedBuildsACameraDragThenTheTutorialIsDoneForGoodAndTheArenaFollows) {
  TutorialScene ts;
  PhaseScene& m = ts.m;
  // Starts at half speed so that the check for 1 below shows the phase setting the scale itself.
  m.t.runtime.SetTimeScale(0.5f);
  m.ToBuild();
  ASSERT_TRUE(m.Is<Hod_BuildTutorial>());
  EXPECT_EQ(m.t.runtime.time().timeScale, 1) << "the tutorial plays at normal speed";
  EXPECT_TRUE(m.store->IS_WORK_SERVICE);
  EXPECT_FALSE(m.Has("opponent build")) << "no opponent, no countdown";
  struct Guided {
    TypeCard card;
    engine::Vec2 target;
  } steps[] = {{TypeCard::Sklad, {2, -3}}, {TypeCard::Beacon, {0, -1}}, {TypeCard::Sklad, {-2, -3}}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(ts.labels[i]->ActiveSelf());
    // 1.4 s and then 0.2 s more put the checks on either side of the label's 1.5 s: still closed
    // at 1.4, open at 1.6.
    m.Run(1.4);
    EXPECT_FALSE(ts.tutorial->TUTORIAL_isProcessBuyStore) << "no drag during the label's 1.5 s";
    m.Run(0.2);
    EXPECT_TRUE(ts.tutorial->TUTORIAL_isProcessBuyStore);
    EXPECT_EQ(ts.tutorial->TUTORIAL_canBuyTypeCard, steps[i].card);
    EXPECT_EQ(ts.tutorial->TUTORIAL_Vector2_target, steps[i].target);
    m.Run(5);
    EXPECT_TRUE(ts.tutorial->TUTORIAL_isProcessBuyStore) << "a step waits as long as the player needs";
    ts.Built();
    m.Step();
    EXPECT_FALSE(ts.labels[i]->ActiveSelf());
    // The next label must be up once this 0.45 s and the following 0.1 s have passed. It cannot
    // come much earlier either, because its own 1.5 s would then end within the 1.4 s run at the
    // top of the loop.
    m.Run(0.45);
    EXPECT_FALSE(ts.tutorial->TUTORIAL_isProcessBuyStore);
    m.Run(0.1);
  }
  EXPECT_TRUE(m.Has("camera build")) << "the player may move the camera now";
  // A value other than 50, so the 50 read from the file later must have been written by the
  // tutorial's end.
  m.data->SetDataMain(K::countGameRes_Food_float, 3.0f, false);
  // The camera began at x 0, so this is a shift of exactly 5. The 5.01 that follows does pass,
  // which makes the limit a strict one.
  ts.camera->transform().SetPosition({5, 0, -20});
  m.Run(0.5);
  EXPECT_TRUE(m.data->Get<bool>(K::isTutorialNeed)) << "exactly 5 units is not enough";
  ts.camera->transform().SetPosition({5.01f, 0, -20});
  m.Step();
  m.Step();
  EXPECT_FALSE(m.data->Get<bool>(K::isTutorialNeed));
  // A second manager bound to the same folder reads what was stored, not the values m.data holds
  // in memory.
  DataMainManager file;
  file.InstallBindings(m.folder.container);
  EXPECT_FALSE(file.Get<bool>(K::isTutorialNeed)) << "saved";
  EXPECT_EQ(file.Get<float>(K::countGameRes_Food_float), 50) << "whatever was spent on food";
  EXPECT_TRUE(file.Get<bool>(K::GAME_isPlayStart));
  // 1.9 s and 0.2 s more bracket a two-second wait between the tutorial's end and the arena.
  m.Run(1.9);
  EXPECT_TRUE(m.Is<Hod_BuildTutorial>());
  m.Run(0.2);
  EXPECT_TRUE(m.Is<Hod_Arena>());
  EXPECT_FALSE(m.store->IS_WORK_SERVICE);
}

TEST(BuildTutorial, AGuidedBuildStillAwaitedEndsWithTheScene) {
  TutorialScene ts;
  ts.m.ToBuild();
  // Two seconds outlast the label's 1.5 s, so the scene is replaced while the step still waits for
  // a build.
  ts.m.Run(2);
  ASSERT_TRUE(ts.tutorial->TUTORIAL_isProcessBuyStore);
  ts.m.t.runtime.LoadScene(0);
  ts.m.Run(1);
  EXPECT_EQ(ts.m.services.tasks().RunningCount(), 0u);
}
