#pragma once
// Sound output on SDL2_mixer, and the clips known by name. Without an audio device (none present, or
// SDL_AUDIODRIVER naming none that works) it stays silent: every call is accepted and plays nothing.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioOptions {
  /// False: never touch the sound hardware (tests, headless runs).
  bool enabled = true;
  int channels = 16;  // sounds that can play at once
};

class AudioSystem {
 public:
  /// Opens the device when it can; the standard clips are registered either way.
  explicit AudioSystem(const AudioOptions& options = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// True when sounds are actually heard.
  bool IsOpen() const { return open_; }

  /// Makes `clip` playable under its name (a clip of the same name is replaced).
  void Register(AudioClip clip);
  bool HasClip(const std::string& name) const { return clips_.count(name) != 0 || unmade_.count(name) != 0; }
  /// The registered clip (a standard clip of a silent system is made here, on first asking).
  const AudioClip* FindClip(const std::string& name);

  /// A sound that was started; 0 is none. A voice stays its own: once it ended, asking about it or
  /// stopping it never touches a later sound on the same channel.
  using Voice = int64_t;

  /// Plays a registered clip at `volume` (0..1, times the master volume). Returns 0 when nothing
  /// plays (silent, unknown clip, every channel busy, volume 0).
  Voice Play(const std::string& clip, float volume = 1, bool loop = false);
  void Stop(Voice voice);
  void StopAll();
  bool IsPlaying(Voice voice) const;
  /// Changes the volume of a playing voice (0..1, times the master volume).
  void SetVolume(Voice voice, float volume);

  /// Scales everything played (the sound setting); clamped to 0..1.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return master_; }

 private:
  struct Loaded;
  bool open_ = false;
  bool audioStarted_ = false;
  float master_ = 1;
  /// The channel a voice plays on, or -1 once it is no longer on one.
  int ChannelOf(Voice voice) const;
  std::vector<Voice> channelVoice_;
  Voice nextVoice_ = 1;
  std::unordered_map<std::string, std::unique_ptr<Loaded>> clips_;
  // Standard clips of a silent system, not synthesised until someone asks for their samples: a
  // headless run never plays them, and making them is most of its start-up.
  std::unordered_map<std::string, AudioClip (*)()> unmade_;
};

}  // namespace engine
