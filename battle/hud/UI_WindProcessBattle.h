#pragma once
// The window that follows an arena battle (Battle_ProcessBattle): both sides' total hero health as
// text, and, during the fight, as a share of what each side had when it began. Its stage comes in
// as the first integer parameter: 1 before the fight (totals only, sliders full), 2 during it
// (totals and sliders), 3 or 4 after it. The refresh runs every 0.1 s of real time, so it goes on
// at a paused game clock, and ends with the stage, the window's closing or the window.
#include <string>

#include "engine/core/DataReferences.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/windows/AbstractWind.h"

namespace engine {
class Label;
class Slider;
class TaskManager;
}  // namespace engine

namespace zonehold {

class ArenaHeroMM;

class UI_WindProcessBattle : public AbstractWind, public engine::IDataReferences {
 public:
  static constexpr float kRefresh = 0.1f;

  /// Editor data.
  engine::Slider* sliderMy = nullptr;
  engine::Slider* sliderEnemy = nullptr;
  engine::Label* textMy = nullptr;
  engine::Label* textEnemy = nullptr;
  int indexEtap = -1;

  void Inject(engine::Container& container) override;
  /// The two sliders and the two texts are needed.
  void References(engine::DataReferences& refs) const override;
  using AbstractWind::UpdateParam;
  /// The stage (the index is ignored); stage 1 starts the refresh.
  void UpdateParam(int32_t int1, int ppp) override;
  void UpdateText(float float_MY, float float_ENEMY);
  /// "{0:F0}" below 1000, else "{0:F1} K" of the thousands.
  static std::string HealthText(float value);

 protected:
  void OnOpenWind() override;
  void OnCloseWind() override { cts.Cancel(); }
  void OnDestroy() override;

 private:
  engine::Task<> ProcessBattle(engine::CancellationToken ct);
  void SetSliders(float my, float enemy);

  ArenaHeroMM* arenaHeroMM = nullptr;
  engine::TaskManager* tasks = nullptr;
  engine::CancellationSource cts;
  float maxHP_my = 0, maxHP_enemy = 0;
};

}  // namespace zonehold
