/*
 * Plays sounds through a real audio system on a silent device, and haptic presets through the
 * desktop haptics object, which records what was played. The sound tests share a fixture that
 * binds the audio system and the settings before the scene with the sound manager loads. They
 * follow sources from the pool into use and back, and check that a fade never outlives the sound
 * it was started for. In both areas the settings store decides what is heard or felt.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Haptics.h"
#include "engine/tasks/TaskServices.h"
#include "framework/feedback/SoundManager.h"
#include "framework/feedback/VibroManager.h"
#include "support/TestRuntime.h"

using namespace zonehold;

namespace {

struct SoundFixture : ::testing::Test {
  // The audio system and the settings outlive the runtime whose components use them.
  testing_support::TempFolder dir;
  // Stays null until SetUp, because the driver must be chosen in the environment before the audio
  // system is constructed.
  std::unique_ptr<engine::AudioSystem> audio;
  engine::SettingsStore settings{dir.File("settings.json")};
  testing_support::TestRuntime t;
  engine::TaskServices services{t.runtime};
  SoundManager* sound = nullptr;

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that plays into nothing, in real time
    audio = std::make_unique<engine::AudioSystem>(engine::AudioOptions{.enabled = true, .channels = 32});
    // Unset once the device is open, so the choice does not leak into later tests of the same
    // process.
    unsetenv("SDL_AUDIODRIVER");
    t.runtime.projectContainer().Bind(*audio);
    t.runtime.projectContainer().Bind(settings);
    t.runtime.RegisterScene(1, "Sound", [](engine::Scene& s) {
      // One key has a single clip, one has two and carDrive is present with none, so the tests can
      // tell an empty key from one that is absent, such as UpLvlCar1.
      auto& m = s.CreateObject("Sound").AddComponent<SoundManager>();
      m.SoundOneS = {{DataSoundPeremen::coint, {"coin"}}, {DataSoundPeremen::forest, {"click", "hit"}},
                     {DataSoundPeremen::carDrive, {}}};
    });
    sound = t.runtime.LoadScene(1).Find("Sound")->GetComponent<SoundManager>();
  }
};

}  // namespace

TEST_F(SoundFixture, OverlappingSoundsGrowThePoolAndFinishedSourcesComeBack) {
  if (!audio->IsOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_EQ(sound->SourceCount(), 20u);
  // The pool starts with 20 sources and looping sounds hold on to theirs, so the 21st play finds
  // none free.
  for (int i = 0; i < 21; ++i) sound->MakeSoundLoop(DataSoundPeremen::coint, 1, 0);  // loops never finish
  EXPECT_EQ(sound->SourceCount(), 21u) << "the 21st play makes a new source";
  sound->StopSound(DataSoundPeremen::coint);
  sound->MakeSound(DataSoundPeremen::forest);
  EXPECT_EQ(sound->SourceCount(), 21u) << "stopped sources are reused";
  // Stopping the key returned all 21 loops at once, so only the new sound is out.
  EXPECT_EQ(sound->HandedOutCount(), 1u);
  EXPECT_EQ(sound->MakeSoundLoop(DataSoundPeremen::carDrive, 1, 0), nullptr) << "a key without clips plays nothing";
  EXPECT_EQ(sound->MakeSoundLoop(DataSoundPeremen::UpLvlCar1, 1, 0), nullptr);
}

TEST_F(SoundFixture, FadesRunInGameTimeAndTheSoundSettingScalesVolumes) {
  settings.SetFloat(SoundManager::kSettingKey, 0.5f);
  engine::AudioSource* s = sound->MakeSoundLoop(DataSoundPeremen::coint, 0.8f, 1.0f);
  ASSERT_NE(s, nullptr);
  // A fade-in of one second starts from silence, so the volume is still 0 before a frame has run.
  EXPECT_FLOAT_EQ(s->Volume(), 0);
  t.Run(1.1);
  EXPECT_NEAR(s->Volume(), 0.4f, 1e-5) << "0.8 times the 0.5 setting";
  sound->StopSoundLoop(s, 1.0f);
  t.Run(0.25);
  EXPECT_GT(s->Volume(), 0);
  // Stopped at once and handed to a new sound: the fade-out still running must not reach it.
  sound->StopSoundLoop(s);
  sound->MakeSound(DataSoundPeremen::coint, 1);
  // The old fade had about 0.75 s left. Running a full second gives it time to reach 0, so a fade
  // still tied to the source would show up in the volume below.
  t.Run(1.0);
  ASSERT_TRUE(s->object().ActiveSelf()) << "the stopped source is the last free one, so the new sound takes it";
  EXPECT_FLOAT_EQ(s->Volume(), 0.5f) << "the old fade was killed when the source was reused";
}

TEST(Vibro, PresetsPlayUnlessTheSettingIsOff) {
  testing_support::TempFolder dir;
  engine::DesktopHaptics haptics;
  engine::SettingsStore settings(dir.File("settings.json"));
  testing_support::TestRuntime t;
  t.runtime.projectContainer().Bind<engine::Haptics>(haptics);
  t.runtime.projectContainer().Bind(settings);
  auto& v = t.EmptyScene().CreateObject("Vibro").AddComponent<VibroManager>();
  // Nothing has been stored under the key yet, and the preset plays: a missing setting counts as
  // on.
  v.Vibro(HapticTypes::Selection);
  settings.SetInt(VibroManager::kSettingKey, 0);
  v.Vibro(HapticTypes::Success);
  settings.SetInt(VibroManager::kSettingKey, 1);
  v.Vibro(HapticTypes::SoftImpact);
  EXPECT_EQ(haptics.Played(), (std::vector<engine::HapticPreset>{HapticTypes::Selection, HapticTypes::SoftImpact}));
}
