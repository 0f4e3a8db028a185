#pragma once
// A run zone: when the player's view collider enters it, at most once per 20 s of UTC time, it sends
// 0 to 9 runners from its box toward the linked zone farthest from the player.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics3d/Contact3D.h"
#include "framework/core/AbstractBehaviour.h"

namespace engine {
class Object;
class UtcClock;
}  // namespace engine

namespace zonehold {

class IPasserManager;

class ZonaPasser : public AbstractBehaviour, public engine::IContactListener3D {
 public:
  /// 1 January 2001 in ticks since the year 1.
  static constexpr int64_t kLongAgo = 631139040000000000;
  const float SEC_BETTWIN_CREATE = 20;
  IPasserManager* passerManager = nullptr;
  /// The linked zones, the player's object (its transform is the one measured from) and the
  /// linked zone chosen last; any of them destroyed meanwhile counts as absent.
  std::vector<engine::Handle<ZonaPasser>> FriendZonaPasser;
  engine::Handle<engine::Object> transformPlayer;
  engine::Handle<ZonaPasser> Best_ZonaPasser;
  engine::Vec3 posMin, posMax;
  bool isZonaEnd = false;
  int64_t LastCreatPasser = kLongAgo;

  ZonaPasser* Get_Best_ZonaPasser();
  void CreatPasser();
  /// A random point of the zone's box on the ground.
  engine::Vec3 RandomPoint();
  void OnTriggerEnter(const engine::Contact3D& c) override;

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;
  void OnStart() override { Get_Best_ZonaPasser(); }

 private:
  engine::UtcClock* clock_ = nullptr;
};

}  // namespace zonehold
