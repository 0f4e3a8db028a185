#pragma once

namespace zonehold {

/// Told by the arena carousel when its current page or that page's openness changes.
class IOnChangeArana {
 public:
  virtual ~IOnChangeArana() = default;
  virtual void Do(int indexArenaCurent, bool isOpen) = 0;
};

}  // namespace zonehold
