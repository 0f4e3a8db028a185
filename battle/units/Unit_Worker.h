#pragma once
// A worker made by a warehouse; it shows the load it carries home on its back.
#include "battle/records/TypeRes.h"
#include "battle/units/Unit.h"

namespace engine {
class Object;
}

namespace zonehold {

class Unit_Worker : public Unit {
 public:
  // Editor data: the loads on its back.
  engine::Object* gob_Back_Wood = nullptr;
  engine::Object* gob_Back_Package = nullptr;
  engine::Object* gob_Back_Bag = nullptr;

  /// As Unit, then the loads hidden.
  void Init(GameSubject& gameSubject1) override;
  /// Shows the load of `typeRes`; a kind outside Wood..Silk is std::out_of_range.
  void ShowBack(TypeRes typeRes);
  void HideBack();
};

}  // namespace zonehold
