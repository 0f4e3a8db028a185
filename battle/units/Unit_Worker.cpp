/*
 * Adds the visible load to a unit: ShowBack maps five resource kinds onto three objects, and
 * HideBack clears them all.
 */
#include "battle/units/Unit_Worker.h"

#include <stdexcept>
#include <string>

#include "engine/core/Object.h"

namespace zonehold {

void Unit_Worker::Init(GameSubject& gameSubject1) {
  Unit::Init(gameSubject1);
  HideBack();
}

void Unit_Worker::ShowBack(TypeRes typeRes) {
  engine::Object* load = nullptr;
  switch (typeRes) {
    case TypeRes::Wood: load = gob_Back_Wood; break;
    case TypeRes::Food:
    case TypeRes::Gold: load = gob_Back_Bag; break;
    case TypeRes::Stone:
    case TypeRes::Silk: load = gob_Back_Package; break;
    default: throw std::out_of_range("ShowBack: no load for resource kind " + std::to_string(static_cast<int>(typeRes)));
  }
  // Other loads are not hidden here, so HideBack has to run between two loads. One left unset in
  // the editor data is skipped.
  if (load) load->SetActive(true);
}

void Unit_Worker::HideBack() {
  for (engine::Object* o : {gob_Back_Wood, gob_Back_Package, gob_Back_Bag})
    if (o) o->SetActive(false);
}

}  // namespace zonehold
