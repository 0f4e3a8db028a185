#pragma once

namespace zonehold {

/// An explosion as its callers see it: something they may hand back.
class IFireBoom {
 public:
  virtual ~IFireBoom() = default;
  virtual void Dispose() = 0;
};

}  // namespace zonehold
