/*
 * Forwards playback to an optional sound system and remembers one voice, that of the last Play(),
 * so stops and volume changes reach that sound but not the one-shots.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Container.h"
#include "engine/core/Math.h"

namespace engine {

void AudioSource::Inject(Container& c) { audio_.Resolve(c); }

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  if (audio_) audio_->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  // voice_ holds a single id, so a loop left running here could no longer be stopped.
  Stop();
  if (audio_ && !clip.empty()) voice_ = audio_->Play(clip, volume_, loop);
}

void AudioSource::Stop() {
  if (audio_) audio_->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const { return audio_ && audio_->IsPlaying(voice_); }

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (audio_) audio_->Play(clipName, volume_ * Clamp01(volumeScale));
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
