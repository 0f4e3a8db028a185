#pragma once
// The player's world health bar: its text is the health, "{0:F0}".
#include "battle/hud/InfoHealth.h"

namespace zonehold {

class InfoHealthPL : public InfoHealth {
 public:
  engine::Label* textHealth = nullptr;

 protected:
  void WriteText(const IAgentHealth& agent) override;
  void WriteHealthChanged(const IAgentHealth& agent) override { WriteText(agent); }
};

}  // namespace zonehold
