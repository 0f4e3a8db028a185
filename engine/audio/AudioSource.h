#pragma once
// A component that plays sounds through the AudioSystem of its container: its own clip at its own
// volume, and one-shot clips on top. Silent, and harmless, when no AudioSystem is bound.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Optional.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  bool playOnEnable = false;

  /// 0..1; a change reaches the sound that is playing.
  void SetVolume(float volume);
  float Volume() const { return volume_; }

  /// Plays `clip` (stopping what this source played before).
  void Play();
  void Stop();
  bool IsPlaying() const;
  /// Plays another clip once at `volumeScale` times this source's volume, alongside.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);

  void Inject(Container& c) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Optional<AudioSystem> audio_;  // a world made without sound (a test world) plays nothing
  float volume_ = 1;
  int64_t voice_ = 0;
};

}  // namespace engine
