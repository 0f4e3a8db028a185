#pragma once
// Sound clips as mono 16-bit samples, and the game's short sounds synthesised at start (clicks,
// coins, hits, fanfares), so no sound files are needed.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  static constexpr int kSampleRate = 44100;
  std::string name;
  std::vector<int16_t> samples;  // mono, kSampleRate per second
  float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

/// A short, bright tick for buttons.
AudioClip SynthClick();
/// Two rising bell tones, for coins and rewards.
AudioClip SynthCoin();
/// A dull thud with a burst of noise, for hits.
AudioClip SynthHit();
/// A rising major arpeggio and a held chord, for wins.
AudioClip SynthFanfare();
/// The four clips above, named "click", "coin", "hit" and "fanfare".
std::vector<AudioClip> StandardClips();
/// The same four by name, each with the function that makes it, for making them only when needed.
struct ClipMaker {
  const char* name;
  AudioClip (*make)();
};
const std::vector<ClipMaker>& StandardClipMakers();

}  // namespace engine
