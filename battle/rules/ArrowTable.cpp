#include "battle/rules/ArrowTable.h"

#include "framework/TableFile.h"

namespace zonehold {

void from_data(const engine::DataReader& r, ArrowTable& t) {
  GetEnum(r, "typePool", t.typePool);
  r.GetOptional("countPool", t.countPool);
  r.Get("sprite", t.sprite);
  r.GetOptional("size", t.size);
}

std::vector<ArrowTable> ArrowTable::LoadTables() { return LoadTableFile<ArrowTable>("tables/arrows.json"); }

}  // namespace zonehold
