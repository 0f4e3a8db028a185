#pragma once
// A hero's animation part: four clips (idle, walk, run, attack) played on its own object. The clip
// player has no cross-fades, so the fade durations only name the intent.
#include <functional>
#include <string>
#include <vector>

#include "engine/tasks/Animation.h"
#include "framework/core/AbstractBehaviour.h"

namespace zonehold {

class Hero_animUnit : public AbstractBehaviour {
 public:
  static constexpr float kAttackSpeed = 3;

  // Editor data: the clip names, and clips this template brings along (added when missing).
  std::string clip_idel = "hero_idle", clip_walk = "hero_walk", clip_run = "hero_run", clip_attack = "hero_attack";
  std::vector<engine::AnimationClip> clips;

  void Inject(engine::Container& container) override;
  void Init();
  void Set_Idle(float dur);
  void Set_Walk(float dur);
  void Set_Run(float dur);
  /// Restarts the attack clip at speed 3 and calls `callbackEnd` at its end.
  void Set_Attack(float dur, std::function<void()> callbackEnd);
  /// The clip playing now (empty without a clip player).
  std::string Playing() const;

 private:
  void Play(const std::string& clip, float speed = 1, std::function<void()> onEnd = {});
  engine::ClipPlayer* player = nullptr;
};

}  // namespace zonehold
