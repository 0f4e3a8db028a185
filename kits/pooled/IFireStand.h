#pragma once

namespace zonehold {

/// A standing fire as its callers see it: something they may hand back.
class IFireStand {
 public:
  virtual ~IFireStand() = default;
  virtual void Dispose() = 0;
};

}  // namespace zonehold
