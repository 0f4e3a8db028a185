#pragma once
#include "battle/hud/UI_ShowAvatar.h"

namespace zonehold {

/// The opponent's avatar (BUF_Enemy_AvataindexActiv), from the same pictures.
class UI_ShowAvatarEnemy : public UI_ShowAvatar {
 public:
  UI_ShowAvatarEnemy() : UI_ShowAvatar(DataMainPeremen::BUF_Enemy_AvataindexActiv) {}
};

}  // namespace zonehold
