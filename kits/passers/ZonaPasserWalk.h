#pragma once
// A walk zone: its box is its own transform (centred on it, scale x wide along its right and z deep
// along its forward). The player's view collider entering it sends 0 to 2 walkers, at most once per
// 20 s of UTC time, until a blast marks it dead.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics3d/Contact3D.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Container;
class Runtime;
class UtcClock;
}  // namespace engine

namespace zonehold {

class IPasserManager;

class ZonaPasserWalk : public AbstractBehaviour, public engine::IContactListener3D {
 public:
  const float SEC_BETTWIN_CREATE = 20;
  IPasserManager* passerManager = nullptr;
  bool isZonaDead = false;
  int64_t LastCreatPasser = 631139040000000000;

  engine::Vec3 Get_RanPosMir();
  void CreatPasser();
  void OnTriggerEnter(const engine::Contact3D& c) override;

  void Inject(engine::Container& c) override;

 private:
  engine::UtcClock* clock_ = nullptr;
};

/// Whether a zone that last sent at `last` may send at `now`: 20 s or more later, or a clock that
/// went back behind the last sending.
bool PasserGateOpen(int64_t last, int64_t now, float seconds);
/// The zone's UTC clock: the one bound in its container, else its world's.
engine::UtcClock& PasserClock(engine::Container& c, engine::Runtime& world);

}  // namespace zonehold
