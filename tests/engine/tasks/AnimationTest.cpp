// Clip playback: keys sampled over time, speed, end notification, loops, stop, and clips read
// from editor data.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/tasks/TaskServices.h"
#include "ServicesFixture.h"
#include "support/LoggedErrors.h"

using namespace engine;

namespace {

// The report the editor data below is read into.
DataReport report;

AnimationClip Tap(bool loop) {
  AnimationClip c;
  c.name = loop ? "Pulse" : "Tap";
  c.duration = 1;
  c.loop = loop;
  c.keys = {{0, Vec3{0, 0, 0}, std::nullopt, Vec3{1, 1, 1}},
            {0.5f, Vec3{0, -4, 0}, std::nullopt, std::nullopt},
            {1, Vec3{0, 0, 0}, std::nullopt, Vec3{2, 2, 2}}};
  return c;
}

struct ClipTest : ServicesFixture {
  ClipPlayer& clips = services.clips();
  Object* hand = nullptr;
  void SetUp() override {
    ServicesFixture::SetUp();
    hand = owner;
    clips.AddClip(Tap(false));
    clips.AddClip(Tap(true));
  }
};

TEST_F(ClipTest, PlaysAtASpeedAndReportsTheEnd) {
  int ends = 0;
  ASSERT_TRUE(clips.Play(*hand, "Tap", 2, [&] { ++ends; }));
  rt.Step(0.125);  // a quarter of the clip
  EXPECT_NEAR(hand->transform().LocalPosition().y, -2, 1e-5f);
  EXPECT_NEAR(hand->transform().LocalScale().x, 1.25f, 1e-5f);  // scale keys at 0 and 1 only
  rt.Run(0.375, 0.125);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(clips.IsPlaying(*hand));
  EXPECT_EQ(hand->transform().LocalScale(), (Vec3{2, 2, 2})) << "a finished clip holds its last pose";
  rt.Run(0.5, 0.125);
  EXPECT_EQ(ends, 1);
}

TEST_F(ClipTest, LoopsReportEveryPassAndStopHoldsThePose) {
  int ends = 0;
  clips.Play(*hand, "Pulse", 1, [&] { ++ends; });
  rt.Run(2.25, 0.25);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(clips.IsPlaying(*hand));
  EXPECT_EQ(clips.PlayingClip(*hand), "Pulse");
  clips.Stop(*hand);
  Vec3 held = hand->transform().LocalPosition();
  rt.Run(0.5, 0.25);
  EXPECT_EQ(hand->transform().LocalPosition(), held);

  // Playing again restarts from the first key; an unknown clip is refused.
  clips.Play(*hand, "Tap");
  EXPECT_EQ(clips.ClipTime(*hand), 0);
  {
    testing_support::ExpectLoggedError refused("no clip named \"Wave\"");
    EXPECT_FALSE(clips.Play(*hand, "Wave"));
  }

  // A throwing end callback is logged with the object's path; the loop plays on.
  testing_support::ExpectLoggedError fault("clip end of Owner: bad end");
  clips.Play(*hand, "Pulse", 1, [] { throw std::runtime_error("bad end"); });
  rt.Run(1, 0.25);
  EXPECT_TRUE(clips.IsPlaying(*hand));
}

TEST_F(ClipTest, PlaybackEndsSilentlyWithItsObject) {
  int ends = 0;
  clips.Play(*hand, "Tap", 1, [&] { ++ends; });
  hand->Destroy();
  rt.Run(2, 0.25);
  EXPECT_EQ(ends, 0);
}

TEST(ClipData, ReadsKeysInTimeOrderAndReportsBadFields) {
  auto j = nlohmann::json::parse(R"({"name": "TapHand", "duration": -1, "loop": "yes",
      "keys": [{"time": 0.5, "position": [0, 1, 0]}, {"time": 0, "scale": [1, 1]}, {"scale": [2, 2, 2]}]})");
  report.Clear();
  AnimationClip clip;
  from_data(DataReader(j, "clips.json", report), clip);
  EXPECT_EQ(clip.name, "TapHand");
  EXPECT_EQ(clip.duration, 1);
  EXPECT_FALSE(clip.loop);
  ASSERT_EQ(clip.keys.size(), 2u);  // the key without a time is dropped
  EXPECT_EQ(clip.keys[0].time, 0);
  EXPECT_FALSE(clip.keys[0].scale.has_value());  // two numbers are not a scale
  EXPECT_EQ(clip.keys[1].position, (Vec3{0, 1, 0}));
  EXPECT_GE(report.Problems().size(), 4u);
  report.Clear();
}

}  // namespace
