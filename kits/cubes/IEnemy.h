#pragma once

namespace zonehold {

/// An enemy the enemy registry counts; no type of the kit implements it.
class IEnemy {
 public:
  virtual ~IEnemy() = default;
  virtual void RegistationEnemy() = 0;
};

}  // namespace zonehold
