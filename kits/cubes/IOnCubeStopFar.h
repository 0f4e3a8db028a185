#pragma once

namespace zonehold {

/// A launched cube came to rest at least 6 units from the world origin.
class IOnCubeStopFar {
 public:
  virtual ~IOnCubeStopFar() = default;
  virtual void Do() = 0;
};

}  // namespace zonehold
