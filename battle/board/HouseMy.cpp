/*
 * Extends the common Init of a house with the player's layer and tag.
 */
#include "battle/board/HouseMy.h"

#include "battle/rules/BoardLayers.h"
#include "engine/core/Object.h"

namespace zonehold {

void HouseMy::Init(GameSubject& gameSubject1) {
  House::Init(gameSubject1);
  BoardLayers::Set(object(), "House_My");
  object().SetTag("House");
}

}  // namespace zonehold
