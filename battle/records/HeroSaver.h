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
  /// The highest level a hero reaches: a merge joins two heroes of a level up to 4 into one of 5.
  static constexpr int32_t kMaxHeroLevel = 5;
  /// "" when the level lies in 1 to kMaxHeroLevel, else what is wrong.
  std::string Fault() const { return OutOfRange({"nLevel_Hero", nLevel_Hero, 1, kMaxHeroLevel}); }

  bool operator==(const HeroSave&) const = default;
  /// The stored layout, field by field in the stored order.
  static const engine::nrbf::RecordShape<HeroSave>& Shape();
};

struct HeroTable {
  TypeHero typeHero = TypeHero::not_;
  HeroSave heroSaveBegin;
  std::string name_Hero;
  /// The hero's object template name, a template of kTemplateKind.
  std::string gameSubject;
  /// The kind the arena sorts its hero templates under (engine::Runtime::SetTemplateKind).
  static constexpr const char* kTemplateKind = "arena hero";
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
  /// A hero's level is 1 to kMaxHeroLevel, as the arena's merges give them (nothing in the game
  /// changes the stored one).
  std::string RecordFault(const HeroSave& s) const override { return s.Fault(); }
  void RepairRecord(HeroSave& s) const override { ClampField(s.nLevel_Hero, 1, HeroSave::kMaxHeroLevel); }
};

}  // namespace zonehold
