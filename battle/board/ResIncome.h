#pragma once
// Where one unit of a resource goes: the player's counter in the main data (unsaved) with the
// kind's icon rising from the payer, or the opponent's own counter.
#include "battle/records/TypeRes.h"
#include "engine/core/Math.h"
#include "framework/pools/TypePool.h"
#include "framework/saves/DataMain.h"

namespace engine {
class TweenManager;
}

namespace zonehold {

class Enemy2MM;
class IDataMainManager;
class IPoolManager;

struct ResIncome {
  IDataMainManager* dataMainManager = nullptr;
  IPoolManager* poolManager = nullptr;
  engine::TweenManager* tweens = nullptr;
  Enemy2MM* enemy2MM = nullptr;

  /// The player's counter of a kind; std::out_of_range outside Wood..Silk.
  static DataMainPeremen Key(TypeRes typeRes);
  static TypePool Icon(TypeRes typeRes);

  /// Pays 1 of `typeRes` to the side `isMy`, the player's icon shown at `at`.
  void Pay(bool isMy, TypeRes typeRes, engine::Vec3 at) const;
};

}  // namespace zonehold
