#pragma once

namespace zonehold {

/// The number of registered enemies, after each change.
class IOnChangeCountEnemy {
 public:
  virtual ~IOnChangeCountEnemy() = default;
  virtual void Do(int CountEnemy) = 0;
};

}  // namespace zonehold
