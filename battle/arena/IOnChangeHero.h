#pragma once

namespace zonehold {

/// Told when the arena's heroes or cells change (a placement, the end of a merge, a failed merge
/// request, an opened cell), so the shop's buttons refresh.
class IOnChangeHero {
 public:
  virtual ~IOnChangeHero() = default;
  virtual void Do() = 0;
};

}  // namespace zonehold
