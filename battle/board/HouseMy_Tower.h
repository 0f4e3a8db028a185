#pragma once
// The player's tower: shoots and claims a zone; shows its zone while placed.
#include <string>

#include "engine/core/Object.h"

#include "battle/board/HouseMy.h"

namespace zonehold {

class HouseMy_Tower : public HouseMy {
 public:
  /// The zone circle shown while the tower is placed (editor data).
  engine::Object* GOB_vizualZonaKrug = nullptr;
  void Begin_FindBuild() override;
  void End_FindBuild() override;
  void SET_HodSub_House_Work() override;
};

}  // namespace zonehold
