/*
 * Drives the boot scene with an SDK notice fired by hand and checks what the step leaves in the
 * store, in the save file and as the next scene. The store is seeded after the boot scene loads
 * and before the notice, so each value that changes can be put down to the step. Memory and file
 * are compared separately because the two ways out of boot differ in what they save.
 */
#include <gtest/gtest.h>

#include "battle/rules/ConfigManager.h"
#include "framework/saves/DataMainFile.h"
#include "MenuWorld.h"
#include "meta/boot/SceneBegin_C.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;

namespace {

TEST(BootStep, WaitsForTheSdkThenLoadsTheTutorialOrTheMenu) {
  struct Case {
    bool tutorialNeed, ad, tracking;
    std::string scene;
  };
  const Case cases[] = {{true, true, true, "Map2"}, {true, false, false, "Map2"}, {false, true, false, "Meta"},
                        {false, false, true, "Meta"}};
  for (const Case& c : cases) {
    MenuWorld w;
    w.t.runtime.LoadScene(kBootScene);
    if (!c.tutorialNeed) w.store().SetDataMain(K::isTutorialNeed, false, false);
    w.store().SetDataMain(K::GameHeart_my, int32_t{2}, false);
    // Passing true writes the file, so DataMain.bin holds 9.0 wood. On the menu way memory drops
    // to 0 while the file keeps 9.0, which shows that the step did not save.
    w.store().SetDataMain(K::countGameRes_Wood_float, 9.0f, true);
    w.t.Run(0.5);
    EXPECT_EQ(w.SceneName(), "Boot") << "nothing starts before the SDK reports";
    EXPECT_FALSE(ConfigManager::PROGRAM_isInit(w.t.runtime));

    w.sdk.Fire(c.ad, c.tracking);
    EXPECT_TRUE(ConfigManager::PROGRAM_isInit(w.t.runtime));
    EXPECT_EQ(w.store().Get<int32_t>(K::GameHeart_my), 5);
    EXPECT_EQ(w.store().Get<int32_t>(K::GameHeart_enemy), 5);
    EXPECT_EQ(w.store().Get<float>(K::countGameRes_Wood_float), 0.0f);
    auto saved = ReadDataMainFile(w.folder.Bytes("DataMain.bin"));
    ASSERT_TRUE(saved.has_value());
    if (c.tutorialNeed) {
      EXPECT_EQ(std::get<int32_t>(saved->at(K::GAME_numberArena).v), 1) << "the tutorial's hand-over is saved";
      EXPECT_EQ(std::get<int32_t>(saved->at(K::GameHeart_my).v), 5);
    } else {
      EXPECT_EQ(std::get<float>(saved->at(K::countGameRes_Wood_float).v), 9.0f) << "the menu way saves nothing";
    }
    w.RunUntilIdle();
    EXPECT_EQ(w.SceneName(), c.scene);
  }
}

TEST(BootStep, RunsOncePerBootSceneAndLetsGoOfTheSdk) {
  MenuWorld w;
  w.t.runtime.LoadScene(kBootScene);
  w.store().SetDataMain(K::isTutorialNeed, false, false);
  w.Frame();
  ASSERT_EQ(w.sdk.subscribers.size(), 1u);
  w.sdk.Fire();
  // The first run set the hearts to 5, so 3 is a value that a second run would overwrite.
  w.store().SetDataMain(K::GameHeart_my, int32_t{3}, false);
  w.sdk.Fire();  // a second notice in the same boot scene
  EXPECT_EQ(w.store().Get<int32_t>(K::GameHeart_my), 3) << "the step did not run again";
  w.RunUntilIdle();
  w.Frame();
  EXPECT_EQ(w.SceneName(), "Meta");
  EXPECT_TRUE(w.sdk.subscribers.empty()) << "the boot step's subscription ended with its scene";
  EXPECT_EQ(w.store().Get<int32_t>(K::GameHeart_my), 3) << "the kept store carried the value over";
}

}  // namespace
