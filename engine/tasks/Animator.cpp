/*
 * Keeps integer and trigger values by identifier and, where a clip is bound to the value or
 * trigger just set, starts it on the animator's own object. Inject must have run before a bound
 * clip can play.
 */
#include "engine/tasks/Animator.h"

#include "engine/core/Container.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/Animation.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended, which would alter the hash.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::Inject(Container& c) { clips_ = &c.Resolve<ClipPlayer>(); }

void Animator::SetInteger(int id, int value) {
  ints_[id] = value;
  auto it = intClips_.find({id, value});
  // Setting the value it already has starts the clip again.
  if (it != intClips_.end()) Play(it->second);
}

int Animator::GetInteger(int id) const {
  auto it = ints_.find(id);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::SetTrigger(int id) {
  ++fired_[id];
  auto it = triggerClips_.find(id);
  if (it != triggerClips_.end()) {
    Play(it->second);
    return;
  }
  triggers_[id] = true;
}

int Animator::TriggerCount(int id) const {
  auto it = fired_.find(id);
  return it == fired_.end() ? 0 : it->second;
}

void Animator::BindIntegerClip(std::string_view name, int value, std::string clip) {
  intClips_[{StringToHash(name), value}] = std::move(clip);
}

void Animator::BindTriggerClip(std::string_view name, std::string clip) { triggerClips_[StringToHash(name)] = std::move(clip); }

void Animator::Play(const std::string& clip) {
  // While inactive or disabled, integers and trigger counts are still recorded but no clip starts.
  if (!IsActiveAndEnabled()) return;
  clips_->Play(object(), clip);
}

}  // namespace engine
