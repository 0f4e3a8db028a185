#pragma once
// House kinds: each kind's editor row (the object templates of both sides' houses and the zone it
// claims) and its stored record, which holds nothing but its kind.
#include <string>
#include <vector>

#include "battle/records/TypeHouse.h"
#include "engine/core/EditorData.h"
#include "framework/saves/AbstractSaver.h"

namespace zonehold {

struct HouseSave {
  TypeHouse typeHouse = TypeHouse::not_;

  bool operator==(const HouseSave&) const = default;
  /// The stored layout, field by field in the stored order.
  static const engine::nrbf::RecordShape<HouseSave>& Shape();
};

struct HouseTable {
  TypeHouse typeHouse = TypeHouse::not_;
  HouseSave houseSaveBegin;
  std::string name_Test1;
  /// Object template names of the player's and the opponent's house of this kind.
  std::string gameSubject_my;
  std::string gameSubject_enemy;
  /// The zone radius the kind claims; 0: none.
  float radiusZona = 3;
  /// The largest zone a house kind may claim.
  static constexpr double kMaxRadiusZona = 100;
};
void from_data(const engine::DataReader& r, HouseTable& t);

class HouseSaver : public AbstractSaver<TypeHouse, HouseSave, HouseTable, HouseSaver> {
 public:
  /// The game's house rows (data/tables/houses.json).
  static std::vector<HouseTable> LoadTables(engine::EditorData& data) {
    return LoadTableFile<HouseTable>(data, "tables/houses.json");
  }

 protected:
  TypeHouse Get_TypeXXX_from_XXXTable(const HouseTable& t) const override { return t.typeHouse; }
  const HouseSave& Get_xxxSaveBegin_from_XXXTable(const HouseTable& t) const override { return t.houseSaveBegin; }
  TypeHouse Get_TypeXXX_from_XXXSave(const HouseSave& s) const override { return s.typeHouse; }
};

}  // namespace zonehold
