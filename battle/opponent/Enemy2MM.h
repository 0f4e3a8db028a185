#pragma once
// The computer opponent's service as the board reaches it: the opponent's own resource counters,
// which its workers and its base pay into. Its planning comes with the opponent's own work.
#include <array>

#include "battle/records/TypeRes.h"
#include "framework/core/AbstractService.h"

namespace zonehold {

class Enemy2MM : public AbstractService<Enemy2MM> {
 public:
  /// Adds `f` to the counter of `typeRes`; a kind outside Wood..Silk is logged and ignored.
  virtual void PLUS_GameRes(TypeRes typeRes, float f);
  /// The counter of `typeRes` (0 for a kind outside Wood..Silk).
  float GameRes(TypeRes typeRes) const;

 private:
  std::array<float, 5> res_{};
};

}  // namespace zonehold
