#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTau = 6.28318530717958647692f;

// A float buffer of `seconds` that tones and noise are mixed into, then turned into a clip.
struct Mix {
  std::vector<float> s;
  explicit Mix(float seconds) : s(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.0f) {}

  /// Adds `sample(t)` for t from 0 to `length` seconds, starting `start` seconds in.
  template <class F>
  void Add(float start, float length, F&& sample) {
    size_t a = static_cast<size_t>(start * AudioClip::kSampleRate);
    size_t n = static_cast<size_t>(length * AudioClip::kSampleRate);
    for (size_t i = 0; i < n && a + i < s.size(); ++i) s[a + i] += sample(static_cast<float>(i) / AudioClip::kSampleRate);
  }

  /// A sine tone (with a little of its octave for colour) from `start` for `length` seconds with a
  /// sharp attack and an exponential decay.
  void Tone(float start, float length, float freq, float gain, float decay) {
    Add(start, length, [&](float t) {
      float attack = std::min(1.0f, t / 0.004f);
      float release = std::min(1.0f, (length - t) / 0.01f);
      float env = attack * release * std::exp(-decay * t);
      return gain * env * (std::sin(kTau * freq * t) + 0.25f * std::sin(kTau * 2 * freq * t));
    });
  }

  /// Low-passed noise from `start`, decaying; a fixed seed keeps every run identical.
  void Noise(float start, float length, float gain, float decay, float smooth) {
    uint32_t state = 0x2545F491u;
    float y = 0;
    Add(start, length, [&](float t) {
      state = state * 1664525u + 1013904223u;
      float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
      y += (white - y) * smooth;
      return gain * y * std::exp(-decay * t);
    });
  }

  AudioClip Done(std::string name) const {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    float scale = peak > 0.8f ? 0.8f / peak : 1.0f;  // leave headroom, never clip
    AudioClip c{std::move(name), {}};
    c.samples.reserve(s.size());
    for (float v : s) c.samples.push_back(static_cast<int16_t>(std::lround(v * scale * 32767.0f)));
    return c;
  }
};

}  // namespace

AudioClip SynthClick() {
  Mix m(0.05f);
  m.Tone(0, 0.05f, 1800, 0.5f, 90);
  m.Noise(0, 0.01f, 0.3f, 300, 0.6f);
  return m.Done("click");
}

AudioClip SynthCoin() {
  Mix m(0.35f);
  m.Tone(0, 0.08f, 988, 0.45f, 12);     // B5
  m.Tone(0.07f, 0.28f, 1319, 0.5f, 9);  // E6
  return m.Done("coin");
}

AudioClip SynthHit() {
  Mix m(0.22f);
  m.Tone(0, 0.2f, 110, 0.7f, 18);
  m.Noise(0, 0.12f, 0.6f, 35, 0.15f);
  return m.Done("hit");
}

AudioClip SynthFanfare() {
  Mix m(1.4f);
  const float notes[] = {523.25f, 659.25f, 783.99f};  // C5 E5 G5
  for (int i = 0; i < 3; ++i) m.Tone(0.13f * static_cast<float>(i), 0.16f, notes[i], 0.4f, 4);
  for (float f : {523.25f, 659.25f, 783.99f, 1046.5f}) m.Tone(0.4f, 1.0f, f, 0.25f, 2.2f);
  return m.Done("fanfare");
}

const std::vector<ClipMaker>& StandardClipMakers() {
  static const std::vector<ClipMaker> makers = {
      {"click", SynthClick}, {"coin", SynthCoin}, {"hit", SynthHit}, {"fanfare", SynthFanfare}};
  return makers;
}

std::vector<AudioClip> StandardClips() {
  std::vector<AudioClip> clips;
  for (const ClipMaker& m : StandardClipMakers()) clips.push_back(m.make());
  return clips;
}

}  // namespace engine
