/*
 * Takes a dead house or unit off the board: Start unregisters it and leaves the rest to tweens,
 * which call back to finish the removal. Start doesn't rest the sub-phases itself, so the caller
 * has to run Rest before it. A null subject skips only the registry and sub-phase work.
 */
#include "battle/rules/DeathSequence.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "framework/core/AbstractBehaviour.h"
#include "framework/flow/HodSub_Controller.h"
#include "framework/pools/IPoolManager.h"
#include "framework/subjects/GameSubject.h"

namespace zonehold {

void DeathSequence::Rest(GameSubject* subject) {
  if (subject && subject->hodSub_Controller) subject->hodSub_Controller->SwitchHod<HodSub_empty>();
}

void DeathSequence::Start(AbstractBehaviour& owner, GameSubject* subject, IPoolManager& pool, TypePool effect,
                          engine::TweenManager& tweens, bool sink, std::function<void()> dispose) {
  if (subject) subject->UnInit();
  if (owner.looks().Bool(70)) {
    // The effect is only looks: a pool without it (a fault the scene's build names) must not keep
    // the dead from going.
    try {
      pool.Get_element(effect, owner.transform().Position());
    } catch (const std::out_of_range& e) {
      engine::Log::Error("{} dies without its effect: {}", owner.object().Path(), e.what());
    }
  }
  engine::Transform& t = owner.transform();
  // Shorter than the 0.9 s shrink, so the sinking is finished before the shrink's dispose kills
  // the tweens on this transform.
  if (sink) tweens.Move(t, {0, 0, -2}, 0.8f).SetRelative();
  tweens.Scale(t, 0.0f, 0.9f).OnComplete(dispose);
  tweens.DelayedCall(owner, 1.0f, dispose);
}

void DeathSequence::Dispose(engine::Component& owner, GameSubject* subject, engine::TweenManager& tweens) {
  if (subject) {
    subject->UnInit();
    HodSub_Controller* c = subject->hodSub_Controller;
    // Keeps a repeated dispose from entering HodSub_empty again, and leaves a controller that
    // isn't initialised untouched.
    if (c && c->IsInit() && !c->IsCurrentHod<HodSub_empty>()) c->SwitchHod<HodSub_empty>();
  }
  tweens.Kill(&owner.transform());
  owner.object().SetActive(false);
}

}  // namespace zonehold
