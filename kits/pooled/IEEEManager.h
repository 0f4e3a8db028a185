#pragma once

namespace zonehold {

class AbstractEEE;

class IEEEManager {
 public:
  virtual ~IEEEManager() = default;
  /// Spawns one object and keeps it in the set; null when the kit has no pool.
  virtual AbstractEEE* Creat() = 0;
  /// Removes a member and returns it to its pool (unless it went back by itself); else nothing.
  virtual void Del(AbstractEEE* eee) = 0;
};

}  // namespace zonehold
