/*
 * Writes the health without decimals, at Init and again whenever the base's Tick sees it change.
 */
#include "battle/hud/InfoHealthPL.h"

#include "battle/hud/IAgentHealth.h"
#include "engine/ui/Graphic.h"
#include "framework/util/NumberFormat.h"

namespace zonehold {

void InfoHealthPL::WriteText(const IAgentHealth& agent) {
  if (textHealth) textHealth->SetText(NumberFormat::Fixed(agent.agentHealth_healthNow(), 0));
}

}  // namespace zonehold
