/*
 * Pays one unit of a resource to a side. The opponent's goes straight to its own store; the
 * player's shows a drifting icon and raises the saved counter, with Key and Icon mapping the kind
 * to each. Services that are not set are skipped, so payment works without icons and icons without
 * a counter.
 */
#include "battle/board/ResIncome.h"

#include <stdexcept>
#include <string>

#include "battle/opponent/Enemy2MM.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/Tween.h"
#include "framework/pools/IPoolManager.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

DataMainPeremen ResIncome::Key(TypeRes typeRes) {
  switch (typeRes) {
    case TypeRes::Wood: return DataMainPeremen::countGameRes_Wood_float;
    case TypeRes::Stone: return DataMainPeremen::countGameRes_Stone_float;
    case TypeRes::Food: return DataMainPeremen::countGameRes_Food_float;
    case TypeRes::Gold: return DataMainPeremen::countGameRes_Gold_float;
    case TypeRes::Silk: return DataMainPeremen::countGameRes_Silk_float;
    // A kind without a counter throws rather than being credited to a wrong one.
    default: throw std::out_of_range("no counter for resource kind " + std::to_string(static_cast<int>(typeRes)));
  }
}

TypePool ResIncome::Icon(TypeRes typeRes) {
  switch (typeRes) {
    case TypeRes::Wood: return TypePool::icon_Wood;
    case TypeRes::Stone: return TypePool::icon_Stone;
    case TypeRes::Food: return TypePool::icon_Food;
    case TypeRes::Gold: return TypePool::icon_Gold;
    case TypeRes::Silk: return TypePool::icon_Silk;
    default: throw std::out_of_range("no icon for resource kind " + std::to_string(static_cast<int>(typeRes)));
  }
}

void ResIncome::Pay(bool isMy, TypeRes typeRes, engine::Vec3 at) const {
  if (!isMy) {
    if (enemy2MM) enemy2MM->PLUS_GameRes(typeRes, 1);
    return;
  }
  if (poolManager) {
    engine::Object& icon = poolManager->Get_element(Icon(typeRes), at);
    if (tweens) {
      IPoolManager* pool = poolManager;
      // The icon may be gone when the move ends two seconds later, so the callback goes through a
      // handle and checks it.
      engine::Handle<engine::Object> held = &icon;
      // A reused icon could still carry an earlier move, which would disturb the new one.
      tweens->Kill(&icon.transform());
      // The offset is relative: an icon shown at (4, 5, 0) ends at (4, 5, -3), then returns to the
      // pool.
      tweens->Move(icon.transform(), {0, 0, -3}, 2).SetRelative().OnComplete([pool, held] {
        if (engine::Object* o = held.Get()) pool->DoHide(*o);
      });
    }
  }
  if (dataMainManager) dataMainManager->PlusDataMain(Key(typeRes), BoxedValue(1.0f), false);
}

}  // namespace zonehold
