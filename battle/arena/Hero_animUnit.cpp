/*
 * Plays a hero's clips on its own object through the injected clip player. Inject must come before
 * Init, since the methods use the player without a check.
 */
#include "battle/arena/Hero_animUnit.h"

#include "engine/core/Object.h"

namespace zonehold {

void Hero_animUnit::Inject(engine::Container& c) { player = &c.Resolve<engine::ClipPlayer>(); }

void Hero_animUnit::Init() {
  // A clip name the player already knows keeps its existing clip.
  for (const engine::AnimationClip& clip : clips)
    if (!player->FindClip(clip.name)) player->AddClip(clip);
  Set_Idle(0);
}

void Hero_animUnit::Play(const std::string& clip, float speed, std::function<void()> onEnd) {
  // An unknown clip is skipped, and onEnd is then not called.
  if (player->FindClip(clip)) player->Play(object(), clip, speed, std::move(onEnd));
}

void Hero_animUnit::Set_Idle(float) {
  // Asking again for the playing clip does not restart it; Set_Attack has no such test, so each
  // strike starts afresh.
  if (Playing() != clip_idel) Play(clip_idel);
}
void Hero_animUnit::Set_Walk(float) {
  if (Playing() != clip_walk) Play(clip_walk);
}
void Hero_animUnit::Set_Run(float) {
  if (Playing() != clip_run) Play(clip_run);
}
void Hero_animUnit::Set_Attack(float, std::function<void()> callbackEnd) {
  Play(clip_attack, kAttackSpeed, std::move(callbackEnd));
}

std::string Hero_animUnit::Playing() const { return player->PlayingClip(object()); }

}  // namespace zonehold
