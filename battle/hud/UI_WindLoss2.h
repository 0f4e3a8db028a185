#pragma once
// The loss window (LossArena2): the consolation of the match's arena, shown line by line:
// experience (5 for a completed arena, else 10), keys (a third of the win's, rounded up) and the
// cups lost. It only shows them; the menu pays them.
#include "battle/hud/UI_WindResult.h"
#include "engine/core/DataReferences.h"

namespace zonehold {

class UI_WindLoss2 : public UI_WindResult, public engine::IDataReferences {
 public:
  void References(engine::DataReferences& refs) const override {
    refs.Field("winRewardOne_exes", winRewardOne_exes);
    refs.Field("winRewardOne_key", winRewardOne_key);
    refs.Field("winRewardOne_cup", winRewardOne_cup);
  }

  /// Editor data.
  UI_winRewardOne* winRewardOne_exes = nullptr;
  UI_winRewardOne* winRewardOne_key = nullptr;
  UI_winRewardOne* winRewardOne_cup = nullptr;

  static constexpr int kExperienceComplete = 5, kExperience = 10;
  /// The smallest whole number not below Win_Key / 3, in single precision.
  static int LossKeys(int winKey);

 protected:
  engine::Task<> Process1() override;
};

}  // namespace zonehold
