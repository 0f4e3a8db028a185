#pragma once
// Resource kinds: each kind's editor row (name and picture) and its stored record, which holds
// nothing but its kind.
#include <string>
#include <vector>

#include "battle/records/TypeRes.h"
#include "engine/core/EditorData.h"
#include "framework/saves/AbstractSaver.h"

namespace zonehold {

struct ResSave {
  TypeRes typeRes = TypeRes::not_;

  bool operator==(const ResSave&) const = default;
  /// The stored layout, field by field in the stored order.
  static const engine::nrbf::RecordShape<ResSave>& Shape();
};

struct ResTable {
  TypeRes typeRes = TypeRes::not_;
  ResSave resSaveBegin;
  std::string nameRes;
  /// The resource's picture, named by its character.
  std::string spriteRes;
};
void from_data(const engine::DataReader& r, ResTable& t);

class ResSaver : public AbstractSaver<TypeRes, ResSave, ResTable, ResSaver> {
 public:
  /// The game's resource rows (data/tables/resources.json).
  static std::vector<ResTable> LoadTables(engine::EditorData& data) {
    return LoadTableFile<ResTable>(data, "tables/resources.json");
  }

 protected:
  TypeRes Get_TypeXXX_from_XXXTable(const ResTable& t) const override { return t.typeRes; }
  const ResSave& Get_xxxSaveBegin_from_XXXTable(const ResTable& t) const override { return t.resSaveBegin; }
  TypeRes Get_TypeXXX_from_XXXSave(const ResSave& s) const override { return s.typeRes; }
};

}  // namespace zonehold
