/*
 * Writes the level at Init only, since changes of health do not call WriteText here.
 */
#include "battle/hud/InfoHealthEnemy.h"

#include <string>

#include "battle/hud/IAgentHealth.h"
#include "engine/ui/Graphic.h"

namespace zonehold {

void InfoHealthEnemy::WriteText(const IAgentHealth& agent) {
  if (textLVL) textLVL->SetText(std::to_string(agent.agentHealth_nlevel()));
}

}  // namespace zonehold
