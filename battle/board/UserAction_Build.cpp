#include "battle/board/UserAction_Build.h"

#include "battle/board/UI_Card.h"

namespace zonehold {

void UserAction_Build::StartProcessMover(UI_Card& card) {
  lastCard = &card;
  ++countStart;
}

}  // namespace zonehold
