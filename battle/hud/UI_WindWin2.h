#pragma once
// The win window (WinArena2): the rewards of the match's arena, shown line by line: gems, hammers
// (four per gem), keys, experience (10 for a completed arena, else 20), cups, and the chest, whose
// note says when no chest place is free. It only shows them; the menu pays them.
#include "battle/hud/UI_WindResult.h"
#include "engine/core/DataReferences.h"
#include "engine/core/Optional.h"

namespace engine {
class ISpriteService;
}

namespace zonehold {

class DataChestMM;

class UI_WindWin2 : public UI_WindResult, public engine::IDataReferences {
 public:
  /// Editor data.
  UI_winRewardOne* winRewardOne_gem = nullptr;
  UI_winRewardOne* winRewardOne_hamer = nullptr;
  UI_winRewardOne* winRewardOne_key = nullptr;
  UI_winRewardOne* winRewardOne_exes = nullptr;
  UI_winRewardOne* winRewardOne_cup = nullptr;
  UI_winRewardOne* winRewardOne_chest = nullptr;

  static constexpr int kExperienceComplete = 10, kExperience = 20;

  void Inject(engine::Container& container) override;
  void References(engine::DataReferences& refs) const override {
    refs.Field("winRewardOne_gem", winRewardOne_gem);
    refs.Field("winRewardOne_hamer", winRewardOne_hamer);
    refs.Field("winRewardOne_key", winRewardOne_key);
    refs.Field("winRewardOne_exes", winRewardOne_exes);
    refs.Field("winRewardOne_cup", winRewardOne_cup);
    refs.Field("winRewardOne_chest", winRewardOne_chest);
  }

 protected:
  engine::Task<> Process1() override;

 private:
  DataChestMM* dataChestMM = nullptr;
  /// Pictures come from the renderer's sprites; a run that draws nothing has none.
  engine::Optional<engine::ISpriteService> sprites;
};

}  // namespace zonehold
