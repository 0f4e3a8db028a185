#pragma once
// What a world health bar reads of the agent it follows.
namespace zonehold {

class IAgentHealth {
 public:
  virtual ~IAgentHealth() = default;
  virtual float agentHealth_healthNow() const = 0;
  virtual float agentHealth_healthMax() const = 0;
  virtual int agentHealth_nlevel() const = 0;
  virtual bool agentHealth_isAlive() const = 0;
};

}  // namespace zonehold
