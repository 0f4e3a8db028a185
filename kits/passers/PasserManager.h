#pragma once
// The passer pool's service. Its blast looks for colliders of the "ZonaPasser" layer in reach (at
// most 20, nearest first, into a buffer made once): each passer still out of the pool dies once (its
// body is thrown, one coin is owed), each walk zone stops sending walkers.
#include <array>

#include "engine/physics3d/Contact3D.h"
#include "framework/core/AbstractService.h"
#include "kits/passers/AbstractPasser.h"
#include "kits/passers/IPasserManager.h"
#include "kits/pooled/PooledSet.h"

namespace engine {
class Physics3D;
}

namespace zonehold {

class IDeadManager;
class IWinCoinManager;
class IDataMainManager;

class PasserManager : public AbstractService<IPasserManager>, public IPasserManager {
 public:
  float RARIUS_VZRIVA = 10;
  AbstractPasser::Factory* passerFactory = nullptr;
  IDeadManager* deadManager = nullptr;
  IWinCoinManager* winCoinManager = nullptr;
  IDataMainManager* dataMainManager = nullptr;
  std::array<engine::QueryHit3D, 20> hitBuffer{};
  uint32_t intMask_ZonaPasser = 0;
  PooledSet<AbstractPasser> ListPasser;

  AbstractPasser* Creat() override;
  void Del(AbstractPasser* passer) override { ListPasser.Del(passer, "PasserManager"); }
  void BigBoom(engine::Vec3 posMir) override;
  /// How many passers the last blast killed.
  int LastBoomDead() const { return lastDead_; }

  void Inject(engine::Container& c) override;

 protected:
  void OnCreate() override;

 private:
  engine::Physics3D* physics_ = nullptr;
  int lastDead_ = 0;
};

}  // namespace zonehold
