/*
 * Forwards a unit's animation requests to the shared ClipPlayer through Play, which also records
 * the name asked for.
 */
#include "battle/units/Unit2_animUnit.h"

#include "engine/core/Object.h"
#include "engine/tasks/Animation.h"

namespace zonehold {

void Unit2_animUnit::Inject(engine::Container& container) { clips = &container.Resolve<engine::ClipPlayer>(); }

void Unit2_animUnit::Init() { Play(clip_idel, 0); }

void Unit2_animUnit::Set_Attack(float dur, std::function<void()> callbackEnd) {
  Play(clip_attack, dur, std::move(callbackEnd));
}

void Unit2_animUnit::Play(const std::string& clip, float, std::function<void()> onEnd) {
  current = clip;
  // For a name that is not found nothing plays and onEnd is not run, though current has changed.
  if (clips->FindClip(clip)) clips->Play(object(), clip, 1, std::move(onEnd));
}

}  // namespace zonehold
