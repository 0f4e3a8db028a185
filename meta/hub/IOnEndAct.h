#pragma once

namespace zonehold {

/// Told by the match result service (`M_ActMM::OnEndAct`) once per menu visit, when its settling has
/// ended in whichever way (nothing to settle and a failed sequence included) and the currency
/// locks are clear: counters catch up with the store, tutorials may start. A subscriber that comes
/// later asks `M_ActMM::IsActEnded()` instead.
class IOnEndAct {
 public:
  virtual ~IOnEndAct() = default;
  virtual void Do() = 0;
};

}  // namespace zonehold
