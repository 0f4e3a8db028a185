/*
 * Reads animation clips from editor data, samples them onto transforms and advances one playback
 * per object. Loading sorts the keys by time, which sampling depends on. Play finds the clip by
 * name and applies its first pose, then each Tick moves the time on, sets the pose and calls the
 * end callback. Playbacks point into the clip map and name their object by handle, so replacing a
 * clip or freeing an object has to update the list of playbacks.
 */
#include "engine/tasks/Animation.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Finds the nearest keys around `time` that carry this channel, skipping those that don't, and
// blends between them. With scale 1 at 0 s and 0.8 at 0.3 s, time 0.15 gives f = 0.5 and scale
// 0.9. The scan stops at the first later key, so the keys must be in time order.
std::optional<Vec3> SampleChannel(const std::vector<TransformKey>& keys, std::optional<Vec3> TransformKey::*ch,
                                  float time) {
  const TransformKey* before = nullptr;
  const TransformKey* after = nullptr;
  for (const TransformKey& k : keys) {
    if (!(k.*ch)) continue;
    if (k.time <= time) before = &k;
    else {
      after = &k;
      break;
    }
  }
  if (!before && !after) return std::nullopt;
  if (!before) return *(after->*ch);
  if (!after || after->time <= before->time) return *(before->*ch);
  float f = (time - before->time) / (after->time - before->time);
  return Vec3::Lerp(*(before->*ch), *(after->*ch), f);
}

void ReadVec3(const DataReader& r, const char* key, std::optional<Vec3>& out) {
  if (!r.Has(key)) return;
  std::vector<float> v;
  if (!r.Get(key, v)) return;
  // A list of the wrong length leaves the channel unset, so this key has no say in it.
  if (v.size() != 3) {
    r.Report(key, "needs three numbers");
    return;
  }
  out = Vec3{v[0], v[1], v[2]};
}
}  // namespace

void AnimationClip::Sample(float time, Transform& t) const {
  if (auto p = SampleChannel(keys, &TransformKey::position, time)) t.SetLocalPosition(*p);
  if (auto r = SampleChannel(keys, &TransformKey::rotation, time)) t.SetLocalEulerAngles(*r);
  if (auto s = SampleChannel(keys, &TransformKey::scale, time)) t.SetLocalScale(*s);
}

void from_data(const DataReader& r, AnimationClip& clip) {
  r.Get("name", clip.name);
  r.Get("duration", clip.duration);
  // Written as a negation so that NaN is caught too; a looping clip's time is later taken modulo
  // this value.
  if (!(clip.duration > 0)) {
    r.Report("duration", "must be above zero; 1 is used");
    clip.duration = 1;
  }
  r.GetOptional("loop", clip.loop);
  DataReader keys = r.Child("keys");
  for (size_t i = 0; i < keys.Size(); ++i) {
    DataReader k = keys.At(i);
    TransformKey key;
    if (!k.Get("time", key.time)) continue;
    ReadVec3(k, "position", key.position);
    ReadVec3(k, "rotation", key.rotation);
    ReadVec3(k, "scale", key.scale);
    clip.keys.push_back(key);
  }
  // Stable, so keys with equal times keep their data order and the last of them wins at that time.
  std::stable_sort(clip.keys.begin(), clip.keys.end(),
                   [](const TransformKey& a, const TransformKey& b) { return a.time < b.time; });
}

void ClipPlayer::AddClip(AnimationClip clip) {
  auto it = clips_.find(clip.name);
  if (it != clips_.end()) {
    // Playbacks hold the address of this map element, which the assignment below reuses; left in,
    // they would carry on inside the new clip. They go without their end callback.
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                  [&](const Playback& p) { return p.clip == &it->second; }),
                   playing_.end());
    it->second = std::move(clip);
    return;
  }
  // Copied first, because the clip that holds the name is moved in the same call.
  std::string name = clip.name;
  clips_.emplace(std::move(name), std::move(clip));
}

const AnimationClip* ClipPlayer::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

ClipPlayer::Playback* ClipPlayer::Find(HandleId target) {
  for (Playback& p : playing_)
    if (p.target == target) return &p;
  return nullptr;
}
const ClipPlayer::Playback* ClipPlayer::Find(HandleId target) const {
  return const_cast<ClipPlayer*>(this)->Find(target);
}

bool ClipPlayer::Play(Object& target, const std::string& name, float speed, std::function<void()> onEnd) {
  const AnimationClip* clip = FindClip(name);
  if (!clip) {
    Log::Error("ClipPlayer::Play: no clip named \"{}\" (for {})", name, target.Path());
    return false;
  }
  Playback* p = Find(target.Id());
  if (!p) p = &playing_.emplace_back();
  p->target = target.Id();
  p->clip = clip;
  p->time = 0;
  // At speed 0 the clip holds its first pose and still counts as playing.
  p->speed = speed < 0 ? 0 : speed;
  p->playing = true;
  p->onEnd = std::move(onEnd);
  clip->Sample(0, target.transform());
  return true;
}

// The entry stays with its time, so ClipTime still answers after a stop while PlayingClip is
// empty.
void ClipPlayer::Stop(Object& target) {
  if (Playback* p = Find(target.Id())) p->playing = false;
}

bool ClipPlayer::IsPlaying(const Object& target) const {
  const Playback* p = Find(target.Id());
  return p && p->playing;
}

std::string ClipPlayer::PlayingClip(const Object& target) const {
  const Playback* p = Find(target.Id());
  return p && p->playing ? p->clip->name : std::string();
}

float ClipPlayer::ClipTime(const Object& target) const {
  const Playback* p = Find(target.Id());
  return p ? p->time : 0;
}

void ClipPlayer::Tick() {
  const float dt = time_.deltaTime;
  // Index loop: an end callback may play or stop clips (and so add playbacks).
  for (size_t i = 0; i < playing_.size(); ++i) {
    if (!playing_[i].playing) continue;
    auto* o = static_cast<Object*>(Tracked::Lookup(playing_[i].target));
    if (!o) {
      playing_[i].playing = false;
      continue;
    }
    Playback& p = playing_[i];
    const AnimationClip& clip = *p.clip;
    p.time += dt * p.speed;
    bool ended = p.time >= clip.duration;
    if (ended) {
      // With a duration of 0.6, a time of 0.65 wraps to 0.05 in a looping clip and is held at 0.6
      // in any other.
      if (clip.loop) p.time = std::fmod(p.time, clip.duration);
      else {
        p.time = clip.duration;
        p.playing = false;
      }
    }
    // The pose is set and `playing` is settled before the callback runs, so the callback sees the
    // finished state and may start the next clip.
    clip.Sample(p.time, o->transform());
    if (ended && p.onEnd) {
      std::function<void()> fn = p.onEnd;  // the callback may replace this playback
      // The object's path is only spelled out when the callback throws (it may have freed it).
      Guard([id = p.target] {
        auto* ob = static_cast<Object*>(Tracked::Lookup(id));
        return "clip end of " + (ob ? ob->Path() : std::string("a freed object"));
      }, fn);
    }
  }
  // Stopped playbacks of live objects are kept, for ClipTime and for reuse by Play.
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                [](const Playback& p) { return !p.playing && !Tracked::Lookup(p.target); }),
                 playing_.end());
}

// Only marks the entry instead of erasing it, since an end callback may free an object while Tick
// is still walking the list by index.
void ClipPlayer::OnObjectFreed(HandleId object) {
  for (Playback& p : playing_)
    if (p.target == object) {
      p.playing = false;
      p.onEnd = nullptr;
      p.target = {};
    }
}

}  // namespace engine
