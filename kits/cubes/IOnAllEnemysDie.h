#pragma once

namespace zonehold {

/// The last registered enemy died.
class IOnAllEnemysDie {
 public:
  virtual ~IOnAllEnemysDie() = default;
  virtual void Do() = 0;
};

}  // namespace zonehold
