#pragma once
// Arena hero kinds: each kind's editor row (name and object template) and its stored record.
#include <string>
#include <vector>

#include "battle/records/TypeHero.h"
#include "engine/core/EditorData.h"
#include "framework/saves/AbstractSaver.h"

namespace zonehold {

struct HeroSave {
  TypeHero typeHero = TypeHero::not_;
  int32_t nLevel_Hero = 1;

  bool operator==(const HeroSave&) const = default;
  /// The stored layout, field by field in the stored order.
  static const engine::nrbf::RecordShape<HeroSave>& Shape();
};

struct HeroTable {
  TypeHero typeHero = TypeHero::not_;
  HeroSave heroSaveBegin;
  std::string name_Hero;
  /// The hero's object template name.
  std::string gameSubject;
};
void from_data(const engine::DataReader& r, HeroTable& t);

class HeroSaver : public AbstractSaver<TypeHero, HeroSave, HeroTable, HeroSaver> {
 public:
  /// The game's hero rows (data/tables/heroes.json).
  static std::vector<HeroTable> LoadTables(engine::EditorData& data) {
    return LoadTableFile<HeroTable>(data, "tables/heroes.json");
  }

 protected:
  TypeHero Get_TypeXXX_from_XXXTable(const HeroTable& t) const override { return t.typeHero; }
  const HeroSave& Get_xxxSaveBegin_from_XXXTable(const HeroTable& t) const override { return t.heroSaveBegin; }
  TypeHero Get_TypeXXX_from_XXXSave(const HeroSave& s) const override { return s.typeHero; }
};

}  // namespace zonehold
