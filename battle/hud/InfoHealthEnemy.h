#pragma once
// The opponent's world health bar: its text is the agent's level, "{0}", written when it starts
// following the agent.
#include "battle/hud/InfoHealth.h"

namespace zonehold {

class InfoHealthEnemy : public InfoHealth {
 public:
  engine::Label* textLVL = nullptr;

 protected:
  void WriteText(const IAgentHealth& agent) override;
};

}  // namespace zonehold
