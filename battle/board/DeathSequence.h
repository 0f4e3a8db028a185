#pragma once
// The one way a dead house or unit goes: it shrinks to nothing over 0.9 s of game time (a unit
// also sinks 2 units), then is disposed, and once more after 1 s of real time so a stopped game
// still clears it. Disposing takes the subject out of the registry, rests its sub-phases, kills
// the tweens on its transform and deactivates its object; a second dispose changes nothing.
#include <functional>

namespace engine {
class Component;
class TweenManager;
}  // namespace engine

namespace zonehold {

class GameSubject;

struct DeathSequence {
  static void Start(engine::Component& owner, engine::TweenManager* tweens, bool sink, std::function<void()> dispose);
  static void Dispose(engine::Component& owner, GameSubject* subject, engine::TweenManager* tweens);
};

}  // namespace zonehold
