/*
 * Plays named clips on mixer channels. Register() converts a clip to the device's format and
 * stores it in clips_; Play() puts its chunk on a free channel and records a new voice id in
 * channelVoice_. Stop, IsPlaying and SetVolume find the channel again through ChannelOf(), so an
 * old id misses once its channel is reused. With no open device clips get no chunk, and Play()
 * returns 0.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

// A clip with its samples converted to the device's format and a mixer chunk over them.
struct AudioSystem::Loaded {
  AudioClip clip;
  std::vector<Uint8> deviceData;
  Mix_Chunk* chunk = nullptr;
  ~Loaded() {
    if (chunk) Mix_FreeChunk(chunk);  // a chunk made over our buffer does not free it
  }
};

namespace {

// Maps 0..1 to the mixer's 0..128 with rounding: 0.5 gives 64, and 0.003 gives 0, which Play()
// treats as silence.
int MixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

}  // namespace

AudioSystem::AudioSystem(const AudioOptions& options) {
  if (options.enabled) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Info("audio: no sound device ({}); sounds are silent", SDL_GetError());
    } else {
      // Set before the mixer opens, so the destructor shuts the audio subsystem down even when
      // opening the mixer fails.
      audioStarted_ = true;
      if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info("audio: cannot open the sound device ({}); sounds are silent", Mix_GetError());
      } else {
        open_ = true;
        // One slot per channel the mixer really gave; 0 marks a slot no voice has used yet.
        channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(std::clamp(options.channels, 1, 64))), 0);
      }
    }
  }
  if (open_) {
    for (AudioClip& c : StandardClips()) Register(std::move(c));
  } else {
    for (const ClipMaker& m : StandardClipMakers()) unmade_[m.name] = m.make;
  }
}

AudioSystem::~AudioSystem() {
  if (open_) Mix_HaltChannel(-1);
  // The chunks go after every channel was halted, so none is being read, and while the mixer is
  // still open.
  clips_.clear();
  if (open_) Mix_CloseAudio();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::Register(AudioClip clip) {
  auto loaded = std::make_unique<Loaded>();
  loaded->clip = std::move(clip);
  if (open_ && !loaded->clip.samples.empty()) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    SDL_AudioCVT cvt;
    const std::vector<int16_t>& s = loaded->clip.samples;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::kSampleRate, format, static_cast<Uint8>(channels), freq) >= 0) {
      cvt.len = static_cast<int>(s.size() * sizeof(int16_t));
      // The conversion works in place, so the buffer must hold its largest stage, not just the
      // input. The click's 2205 samples are 4410 bytes and become 8820 on a 16-bit stereo device
      // at 44100.
      loaded->deviceData.resize(static_cast<size_t>(cvt.len) * std::max(cvt.len_mult, 1));
      std::memcpy(loaded->deviceData.data(), s.data(), static_cast<size_t>(cvt.len));
      cvt.buf = loaded->deviceData.data();
      if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
        int len = cvt.needed ? cvt.len_cvt : cvt.len;
        loaded->deviceData.resize(static_cast<size_t>(len));
        loaded->chunk = Mix_QuickLoad_RAW(loaded->deviceData.data(), static_cast<Uint32>(len));
      }
    }
    if (!loaded->chunk) Log::Warning("audio: clip {} cannot be played: {}", loaded->clip.name, SDL_GetError());
  }
  std::string name = loaded->clip.name;
  // Without this, FindClip() would later make the standard clip of this name and replace the one
  // registered here.
  unmade_.erase(name);
  auto it = clips_.find(name);
  if (it != clips_.end() && it->second->chunk && open_) {
    // A channel still playing the old chunk must not read freed samples.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_GetChunk(ch) == it->second->chunk) Mix_HaltChannel(ch);
  }
  clips_[name] = std::move(loaded);
}

const AudioClip* AudioSystem::FindClip(const std::string& name) {
  if (auto u = unmade_.find(name); u != unmade_.end()) Register(u->second());
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second->clip;
}

AudioSystem::Voice AudioSystem::Play(const std::string& clip, float volume, bool loop) {
  auto it = clips_.find(clip);
  if (it == clips_.end()) {
    if (unmade_.count(clip)) return 0;  // silent: the clip is known, there is nothing to play it on
    Log::Warning("audio: no clip named \"{}\"", clip);
    return 0;
  }
  int v = MixVolume(volume * master_);
  if (!open_ || !it->second->chunk || v == 0) return 0;
  int ch = Mix_PlayChannel(-1, it->second->chunk, loop ? -1 : 0);
  // The mixer returns -1 when no channel is free.
  if (ch < 0 || static_cast<size_t>(ch) >= channelVoice_.size()) return 0;
  Mix_Volume(ch, v);
  // Overwriting the slot retires the id of the sound that used this channel before.
  channelVoice_[static_cast<size_t>(ch)] = nextVoice_;
  return nextVoice_++;
}

int AudioSystem::ChannelOf(Voice voice) const {
  if (!open_ || voice <= 0) return -1;
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
  return -1;
}

void AudioSystem::Stop(Voice voice) {
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_HaltChannel(ch);
}

void AudioSystem::StopAll() {
  if (open_) Mix_HaltChannel(-1);
}

bool AudioSystem::IsPlaying(Voice voice) const { return ChannelOf(voice) >= 0; }

void AudioSystem::SetVolume(Voice voice, float volume) {
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume * master_));
}

void AudioSystem::SetMasterVolume(float volume) { master_ = Clamp01(volume); }

}  // namespace engine
