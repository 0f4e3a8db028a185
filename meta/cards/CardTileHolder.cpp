/*
 * Swaps whatever a holder shows for one enlarged tile that ignores taps, and hands back the tile's
 * card component.
 */
#include "meta/cards/CardTileHolder.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "meta/cards/M_Card.h"
#include "meta/cards/M_CardMM.h"

namespace zonehold {

M_Card* ShowCardTile(engine::Object& holder, M_CardMM& cards, TypeCard typeCard) {
  // A copy of the list, so destroying children cannot disturb the loop.
  std::vector<engine::Transform*> children = holder.transform().Children();
  for (engine::Transform* child : children) {
    child->object().SetActive(false);
    child->object().Destroy();
  }
  engine::Object& tile = holder.scene().runtime().Instantiate(cards.Get_M_Card(typeCard), &holder, &holder.scene());
  tile.transform().SetLocalScale({2, 2, 2});
  M_Card* card = tile.GetComponent<M_Card>();
  // Null when the template has no M_Card; the tile stays under the holder even so.
  if (card) card->isCanClick = false;
  return card;
}

}  // namespace zonehold
