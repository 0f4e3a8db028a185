/*
 * Plays sounds through a pool of reused audio sources. An idle source waits inactive under the
 * manager; a working one is listed with its key. Play first collects the sources that have
 * finished, then takes an idle one, sets its clip and volume and starts it. Stopping only silences
 * a source, which stays in the working list until a later Play collects it. Fades are tweens
 * targeted at the source, so they can be killed through it.
 */
#include "framework/feedback/SoundManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/util/ListExtensions.h"
#include "framework/util/Rand.h"

namespace zonehold {

void SoundManager::Inject(engine::Container& c) {
  tweens_ = &c.Resolve<engine::TweenManager>();
  settings_ = &c.Resolve<engine::SettingsStore>();
}

// Play calls this every time, so the flag matters: a second run would append every clip again and
// add 20 more sources.
void SoundManager::SetUp() {
  if (isInit) return;
  isInit = true;
  for (const SoundOne& s : SoundOneS) {
    // Entries that share a key merge: 3 clips and 2 clips give 5 to draw from.
    auto& clips = dict_SoundOneS[s.dataSoundPeremen];
    clips.insert(clips.end(), s.audioClip.begin(), s.audioClip.end());
  }
  for (int i = 0; i < 20; ++i) audioSource_wait.push_back(NewSource());
}

engine::Vec3 SoundManager::ListenerPosition() const {
  // Sounds are not positioned in this game's output; the listener is where the manager is.
  return transform().Position();
}

engine::AudioSource* SoundManager::NewSource() {
  engine::Object& o = object().scene().CreateObject("audioSource", &object());
  o.SetActive(false);
  return &o.AddComponent<engine::AudioSource>();
}

float SoundManager::SettingVolume() const {
  return engine::Clamp01(settings_->GetFloat(kSettingKey, kSettingDefault));
}

void SoundManager::Release(engine::AudioSource* s) {
  tweens_->Kill(static_cast<const void*>(s));  // a fade must not outlive the use
  s->Stop();
  s->transform().SetParent(&transform(), true);
  s->object().SetActive(false);
  audioSource_wait.push_back(s);
}

void SoundManager::Recycle() {
  // Goes from the end, so a removal leaves the indices still to visit valid.
  for (int i = static_cast<int>(myAudio_workS.size()) - 1; i >= 0; --i) {
    engine::AudioSource* s = myAudio_workS[static_cast<size_t>(i)].audioSource;
    if (s->IsPlaying()) continue;
    ListExtensions::RemoveAtOptimized(myAudio_workS, static_cast<size_t>(i));
    Release(s);
  }
  // With 20 sources busy, the 21st sound gets a new one, which then stays in the pool.
  if (audioSource_wait.empty()) audioSource_wait.push_back(NewSource());
}

// Returns null for a key without clips. The caller may use the source only until it stops playing,
// since a later Play can give it to another sound.
engine::AudioSource* SoundManager::Play(DataSoundPeremen key, engine::Vec3 pos, float /*maxDistance*/,
                                        float volume, bool loop, float fadeIn) {
  SetUp();
  auto it = dict_SoundOneS.find(key);
  if (it == dict_SoundOneS.end() || it->second.empty()) return nullptr;
  Recycle();
  engine::AudioSource* s = audioSource_wait.back();
  audioSource_wait.pop_back();
  myAudio_workS.push_back({key, s});
  s->object().SetActive(true);
  const auto& clips = it->second;
  s->clip = clips.size() == 1 ? clips[0] : clips[static_cast<size_t>(looks().Int(static_cast<int>(clips.size())))];
  s->loop = loop;
  s->transform().SetPosition(pos);
  // A volume of 0.5 at a setting of 0.8 gives 0.4.
  float target = volume * SettingVolume();
  if (fadeIn > 0) {
    // A reused source still holds its last volume, so the fade has to start from an explicit 0.
    s->SetVolume(0);
    tweens_->To(s->object(), [s] { return s->Volume(); }, [s](float v) { s->SetVolume(v); }, target, fadeIn)
        .SetTarget(s);
  } else {
    s->SetVolume(target);
  }
  s->Play();
  return s;
}

void SoundManager::StopSound(DataSoundPeremen key) {
  for (auto& a : myAudio_workS)
    if (a.dataSoundPeremen == key) {
      tweens_->Kill(static_cast<const void*>(a.audioSource));
      a.audioSource->Stop();
    }
}

void SoundManager::StopSoundLoop(engine::AudioSource* source) {
  if (!source) return;
  tweens_->Kill(static_cast<const void*>(source));
  source->transform().SetParent(&transform(), true);
  source->Stop();
}

void SoundManager::StopSoundLoop(engine::AudioSource* source, float dur) {
  if (!source) return;
  if (dur <= 0) return StopSoundLoop(source);
  // Ends a fade-in still running, so that two tweens do not write the volume at once.
  tweens_->Kill(static_cast<const void*>(source));
  tweens_->To(source->object(), [source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); },
              0.0f, dur)
      .SetTarget(source)
      .OnComplete([source] { source->Stop(); });
}

}  // namespace zonehold
