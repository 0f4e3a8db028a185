#pragma once
// A unit's animations on the engine's clip player: idle, walk, run, attack and working. A switch
// happens at once (the fade length is kept for the looks only); the attack clip's end runs the
// caller's callback.
#include <functional>
#include <string>

#include "framework/core/AbstractBehaviour.h"

namespace engine {
class ClipPlayer;
}

namespace zonehold {

class Unit2_animUnit : public AbstractBehaviour {
 public:
  // Editor data: the clips' names.
  std::string clip_idel = "idle", clip_walk = "walk", clip_run = "run", clip_attack = "attack",
              clip_working = "working";

  void Inject(engine::Container& container) override;
  /// Plays the idle clip at once.
  void Init();
  void Set_Idle(float dur) { Play(clip_idel, dur); }
  void Set_Walk(float dur) { Play(clip_walk, dur); }
  void Set_Run(float dur) { Play(clip_run, dur); }
  void Set_Working(float dur) { Play(clip_working, dur); }
  /// Plays the attack clip from its start; `callbackEnd` runs when it reaches its end.
  void Set_Attack(float dur, std::function<void()> callbackEnd);
  /// The clip last asked for.
  const std::string& Current() const { return current; }

 private:
  void Play(const std::string& clip, float dur, std::function<void()> onEnd = {});
  engine::ClipPlayer* clips = nullptr;
  std::string current;
};

}  // namespace zonehold
