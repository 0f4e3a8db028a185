#pragma once
// The sample record saver: the pattern a new saver follows (a key enumeration, a record, an editor
// table and the three mappings). No scene of the game uses it.
#include <cstdint>
#include <string>

#include "framework/saves/AbstractSaver.h"

namespace zonehold {

enum class TypeTest1 : int32_t { not_ = 0, qqq = 100, www = 200 };

struct Test1Save {
  TypeTest1 typeTest1 = TypeTest1::not_;
  int32_t nLevel_Test1 = 0;
  bool operator==(const Test1Save&) const = default;
  /// The stored layout, field by field in the stored order.
  static const engine::nrbf::RecordShape<Test1Save>& Shape();
};

struct Test1Table {
  TypeTest1 typeTest1 = TypeTest1::not_;
  Test1Save test1SaveBegin;
  std::string name_Test1;
  int32_t int_Test1 = 0;
};

class Test1Saver : public AbstractSaver<TypeTest1, Test1Save, Test1Table, Test1Saver> {
 protected:
  TypeTest1 Get_TypeXXX_from_XXXTable(const Test1Table& t) const override { return t.typeTest1; }
  const Test1Save& Get_xxxSaveBegin_from_XXXTable(const Test1Table& t) const override { return t.test1SaveBegin; }
  TypeTest1 Get_TypeXXX_from_XXXSave(const Test1Save& s) const override { return s.typeTest1; }
};

}  // namespace zonehold
