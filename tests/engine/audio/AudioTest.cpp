#include <gtest/gtest.h>


#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

// Runs the rest of a test with SDL's given audio driver ("dummy" plays into nothing; an unknown
// name stands for a machine without sound).
struct AudioDriver {
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

}  // namespace

TEST(Audio, SynthesisedClipsAreShortAudibleAndUnclipped) {
  struct Expect {
    const char* name;
    float minSeconds, maxSeconds;
  };
  const Expect expect[] = {{"click", 0.02f, 0.1f}, {"coin", 0.2f, 0.6f}, {"hit", 0.1f, 0.4f}, {"fanfare", 1, 2}};
  std::vector<AudioClip> clips = StandardClips();
  ASSERT_EQ(clips.size(), 4u);
  for (size_t i = 0; i < clips.size(); ++i) {
    const AudioClip& c = clips[i];
    EXPECT_EQ(c.name, expect[i].name);
    EXPECT_GE(c.Seconds(), expect[i].minSeconds) << c.name;
    EXPECT_LE(c.Seconds(), expect[i].maxSeconds) << c.name;
    int peak = 0;
    for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << c.name;   // clearly audible
    EXPECT_LE(peak, 26300) << c.name;  // headroom kept, nothing clips
    // It fades out: the last few milliseconds are near silence, so there is no click at the end.
    int tail = 0;
    for (size_t k = c.samples.size() - 40; k < c.samples.size(); ++k) tail = std::max(tail, std::abs(static_cast<int>(c.samples[k])));
    EXPECT_LT(tail, peak / 4) << c.name;
  }
  // Synthesis is deterministic.
  EXPECT_EQ(SynthHit().samples, SynthHit().samples);
}

TEST(Audio, WithoutADeviceEverythingIsSilentAndHarmless) {
  AudioDriver driver("no-such-driver");
  for (bool enabled : {true, false}) {
    AudioSystem audio(AudioOptions{.enabled = enabled});
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_TRUE(audio.HasClip("coin"));
    AudioSystem::Voice v = audio.Play("coin");
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(audio.IsPlaying(v));
    audio.Stop(v);
    audio.SetVolume(v, 0.5f);
    audio.StopAll();
  }
  // A source with no audio system bound does nothing either.
  testing_support::TestRuntime rt;
  auto& src = rt.EmptyScene().CreateObject("s").AddComponent<AudioSource>();
  src.clip = "click";
  src.Play();
  src.PlayOneShot("hit");
  EXPECT_FALSE(src.IsPlaying());
}

TEST(Audio, SourcesPlayStopAndKeepTheirOwnVoice) {
  AudioDriver driver("dummy");
  AudioSystem audio;
  if (!audio.IsOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  testing_support::TestRuntime rt;
  rt.runtime.projectContainer().Bind<AudioSystem>(audio);
  Scene& scene = rt.EmptyScene();
  auto& a = scene.CreateObject("a").AddComponent<AudioSource>();
  auto& b = scene.CreateObject("b").AddComponent<AudioSource>();
  a.clip = b.clip = "fanfare";
  a.Play();
  EXPECT_TRUE(a.IsPlaying());
  a.Stop();
  EXPECT_FALSE(a.IsPlaying());
  // b may get a's old channel; a's stop and volume must not reach b's sound.
  b.Play();
  a.Stop();
  a.SetVolume(0);
  EXPECT_TRUE(b.IsPlaying());
  // Volume 0 (the source's, or the master volume) plays nothing.
  audio.SetMasterVolume(0);
  a.Play();
  EXPECT_FALSE(a.IsPlaying());
  audio.SetMasterVolume(1.5f);
  EXPECT_EQ(audio.MasterVolume(), 1);
  // Disabling a source stops its sound; unknown clips are refused with a warning.
  b.object().SetActive(false);
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_EQ(audio.Play("nope"), 0);
  // Replacing a clip while it plays stops the old sound before its samples go.
  AudioSystem::Voice v = audio.Play("click");
  EXPECT_TRUE(audio.IsPlaying(v));
  audio.Register(SynthCoin());
  AudioClip renamed = SynthHit();
  renamed.name = "click";
  audio.Register(renamed);
  EXPECT_FALSE(audio.IsPlaying(v));
  EXPECT_EQ(audio.FindClip("click")->samples, renamed.samples);
}
