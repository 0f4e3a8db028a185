/*
 * Plays clips chosen by key through reusable audio sources. The eight public play calls fill in
 * whatever the caller left out and forward to one private Play, which takes position, range,
 * volume, loop flag and fade-in. Sources are tracked in two lists, free and handed out. A looping
 * call returns its source, which the caller keeps in order to stop that one loop later, while a
 * one-shot call returns nothing.
 */
#pragma once
// Sound effects by key from a pool of audio sources, one-shot or looping, with optional fades.
// The sound setting ("SETTING_soundFX", 0..1, default 0.9) scales every volume it plays.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/io/SettingsStore.h"
#include "engine/tasks/Tween.h"
#include "framework/core/AbstractService.h"

namespace zonehold {

// The numbers are written out, with gaps between the groups, so a key can be added without
// shifting the value of another.
enum class DataSoundPeremen {
  not_ = 0,
  CreatePlace = 10,
  UpLvlCar1 = 11,
  UpLvlCar2 = 12,
  NewNLevel = 13,
  MultiTapUP = 14,
  coint = 21,
  forest = 22,
  carDrive = 23,
};

class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  virtual void MakeSound(DataSoundPeremen key) = 0;
  virtual void MakeSound(DataSoundPeremen key, float volume) = 0;
  virtual void MakeSound(DataSoundPeremen key, engine::Vec3 posMir, float maxDistance) = 0;
  virtual void MakeSound(DataSoundPeremen key, engine::Vec3 posMir, float maxDistance, float volume) = 0;
  // Both floats are easy to swap: volume comes first, then the fade-in time. MakeSoundLoop(forest,
  // 0.5f, 2) loops at volume 0.5 with a fade-in of 2.
  virtual engine::AudioSource* MakeSoundLoop(DataSoundPeremen key, float volume, float during) = 0;
  virtual engine::AudioSource* MakeSoundLoop(DataSoundPeremen key, engine::Vec3 posMir, float maxDistance) = 0;
  virtual engine::AudioSource* MakeSoundLoop(DataSoundPeremen key, engine::Vec3 posMir, float maxDistance,
                                             float volume) = 0;
  virtual engine::AudioSource* MakeSoundLoop(DataSoundPeremen key, engine::Vec3 posMir, float maxDistance,
                                             float volume, float during) = 0;
  /// Stops every handed-out source of that key.
  virtual void StopSound(DataSoundPeremen key) = 0;
  // Takes the pointer that MakeSoundLoop returned, so one loop can end while others of the same
  // key play on.
  virtual void StopSoundLoop(engine::AudioSource* source) = 0;
  /// Fades the source to 0 over `dur` (game time), then stops it.
  virtual void StopSoundLoop(engine::AudioSource* source, float dur) = 0;
};

class SoundManager : public AbstractService<ISoundManager>, public ISoundManager {
 public:
  static constexpr const char* kSettingKey = "SETTING_soundFX";
  // At this default a requested volume of 0.5 comes out as 0.45.
  static constexpr float kSettingDefault = 0.9f;

  /// Editor data: the clips of each key (entries of one key are joined).
  struct SoundOne {
    // An entry whose key was never set stays under not_.
    DataSoundPeremen dataSoundPeremen = DataSoundPeremen::not_;
    std::vector<std::string> audioClip;
  };
  std::vector<SoundOne> SoundOneS;

  void Inject(engine::Container& c) override;
  void OnCreate() override { SetUp(); }

  // Without a position the sound is placed where the listener is at the moment of the call, with a
  // range of 10. MakeSound(coint) becomes Play(coint, listener position, 10, 1, false, 0).
  void MakeSound(DataSoundPeremen key) override { Play(key, ListenerPosition(), 10, 1, false, 0); }
  void MakeSound(DataSoundPeremen key, float volume) override { Play(key, ListenerPosition(), 10, volume, false, 0); }
  void MakeSound(DataSoundPeremen key, engine::Vec3 pos, float maxDistance) override {
    Play(key, pos, maxDistance, 1, false, 0);
  }
  void MakeSound(DataSoundPeremen key, engine::Vec3 pos, float maxDistance, float volume) override {
    Play(key, pos, maxDistance, volume, false, 0);
  }
  // `during` reaches Play as fadeIn; the loop forms without it pass 0.
  engine::AudioSource* MakeSoundLoop(DataSoundPeremen key, float volume, float during) override {
    return Play(key, ListenerPosition(), 10, volume, true, during);
  }
  engine::AudioSource* MakeSoundLoop(DataSoundPeremen key, engine::Vec3 pos, float maxDistance) override {
    return Play(key, pos, maxDistance, 1, true, 0);
  }
  engine::AudioSource* MakeSoundLoop(DataSoundPeremen key, engine::Vec3 pos, float maxDistance, float volume) override {
    return Play(key, pos, maxDistance, volume, true, 0);
  }
  engine::AudioSource* MakeSoundLoop(DataSoundPeremen key, engine::Vec3 pos, float maxDistance, float volume,
                                     float during) override {
    return Play(key, pos, maxDistance, volume, true, during);
  }
  void StopSound(DataSoundPeremen key) override;
  void StopSoundLoop(engine::AudioSource* source) override;
  void StopSoundLoop(engine::AudioSource* source, float dur) override;

  /// Sources made so far (free and handed out).
  size_t SourceCount() const { return audioSource_wait.size() + myAudio_workS.size(); }
  // Reads the list as it stands and does not call Recycle first.
  size_t HandedOutCount() const { return myAudio_workS.size(); }

 private:
  // Keeps the key beside the source, since StopSound is given only a key and has to find the
  // sources that belong to it.
  struct MyAudio {
    DataSoundPeremen dataSoundPeremen;
    engine::AudioSource* audioSource;
  };
  void SetUp();
  engine::Vec3 ListenerPosition() const;
  engine::AudioSource* NewSource();
  void Recycle();
  void Release(engine::AudioSource* s);
  float SettingVolume() const;
  engine::AudioSource* Play(DataSoundPeremen key, engine::Vec3 pos, float maxDistance, float volume, bool loop,
                            float fadeIn);

  bool isInit = false;
  // Clips looked up by key, the joined form of SoundOneS: two entries for one key, with one and
  // two clips, make a single list of three.
  std::unordered_map<DataSoundPeremen, std::vector<std::string>> dict_SoundOneS;
  // A source belongs in this list or in myAudio_workS, not both, because SourceCount adds the two
  // sizes and would count it twice.
  std::vector<engine::AudioSource*> audioSource_wait;
  std::vector<MyAudio> myAudio_workS;
  engine::TweenManager* tweens_ = nullptr;
  engine::SettingsStore* settings_ = nullptr;
};

}  // namespace zonehold
