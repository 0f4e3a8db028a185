#pragma once
// A player's house that shows its zone circle while it is being placed (towers and beacons).
#include "battle/board/HouseMy.h"

namespace engine {
class Object;
}

namespace zonehold {

class HouseMy_ZonaKrug : public HouseMy {
 public:
  /// The zone circle shown while placing (editor data).
  engine::Object* GOB_vizualZonaKrug = nullptr;
  void Begin_FindBuild() override;
  void End_FindBuild() override;
  void References(engine::DataReferences& refs) const override {
    House::References(refs);
    refs.Field("GOB_vizualZonaKrug", GOB_vizualZonaKrug);
  }
};

}  // namespace zonehold
