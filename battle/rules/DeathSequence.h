#pragma once
// The one way a dead house or unit goes: its sub-phases rest first (their Exit runs while it is
// still alive and filed), then it leaves the registry, shows its effect in 70 % of deaths (a timed
// pool element, which goes back by itself; a pool without it is logged and the death goes on),
// shrinks to nothing over 0.9 s of game time (a unit also sinks 2 units), then is disposed, and once
// more after 1 s of real time so a stopped game still clears it. Disposing takes the subject out of
// the registry, rests its sub-phases, kills the tweens on its transform and deactivates its object; a
// second dispose changes nothing.
#include <functional>

#include "framework/pools/TypePool.h"

namespace engine {
class Component;
class TweenManager;
}  // namespace engine

namespace zonehold {

class AbstractBehaviour;
class GameSubject;
class IPoolManager;

struct DeathSequence {
  /// Switches the subject's sub-phases to HodSub_empty.
  static void Rest(GameSubject* subject);
  /// Out of the registry, the effect (a looks draw), then the shrink and the two disposes.
  static void Start(AbstractBehaviour& owner, GameSubject* subject, IPoolManager& pool, TypePool effect,
                    engine::TweenManager& tweens, bool sink, std::function<void()> dispose);
  static void Dispose(engine::Component& owner, GameSubject* subject, engine::TweenManager& tweens);
};

}  // namespace zonehold
