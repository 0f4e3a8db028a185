#pragma once
// Shows one card's tile at double size under a holder, its tap disabled: the single-card window and
// the slot choice both present a card this way.
#include "battle/records/TypeCard.h"
#include "engine/core/Object.h"

namespace zonehold {

class M_Card;
class M_CardMM;

/// Destroys the holder's children and makes the card's tile under it; the tile, or null.
M_Card* ShowCardTile(engine::Object& holder, M_CardMM& cards, TypeCard typeCard);

}  // namespace zonehold
