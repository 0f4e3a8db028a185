/*
 * Runs one refresh routine per battle, steered by the stage that UpdateParam stores in indexEtap.
 * Stage 1 starts ProcessBattle, which polls the hero totals until the stage leaves 1, takes the
 * totals found then as full health, and drives the sliders while the stage is 2. Stages must
 * therefore come in the order 1, 2: a 2 with no routine running refreshes nothing.
 */
#include "battle/hud/UI_WindProcessBattle.h"

#include "battle/arena/ArenaHeroMM.h"
#include "engine/core/Container.h"
#include "engine/tasks/TaskManager.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/util/NumberFormat.h"

namespace zonehold {

void UI_WindProcessBattle::Inject(engine::Container& container) {
  AbstractWind::Inject(container);
  arenaHeroMM = &container.Resolve<ArenaHeroMM>();
  tasks = &container.Resolve<engine::TaskManager>();
}

void UI_WindProcessBattle::References(engine::DataReferences& refs) const {
  refs.Field("sliderMy", sliderMy);
  refs.Field("sliderEnemy", sliderEnemy);
  refs.Field("textMy", textMy);
  refs.Field("textEnemy", textEnemy);
}

std::string UI_WindProcessBattle::HealthText(float value) {
  if (value < 1000) return NumberFormat::Fixed(value, 0);
  return NumberFormat::Fixed(value / 1000, 1) + " K";
}

void UI_WindProcessBattle::UpdateText(float float_MY, float float_ENEMY) {
  textMy->SetText(HealthText(float_MY));
  textEnemy->SetText(HealthText(float_ENEMY));
}

void UI_WindProcessBattle::SetSliders(float my, float enemy) {
  sliderMy->SetValue(my);
  sliderEnemy->SetValue(enemy);
}

void UI_WindProcessBattle::OnOpenWind() {
  SetSliders(1, 1);
  textMy->SetText("");
  textEnemy->SetText("");
  indexEtap = -1;
}

void UI_WindProcessBattle::UpdateParam(int32_t int1, int) {
  indexEtap = int1;
  // Later stages start nothing; they just change indexEtap, which the running loops test after
  // each wait.
  if (int1 != 1) return;
  cts.Renew();
  tasks->Forget(*this, ProcessBattle(cts.Token()));
}

engine::Task<> UI_WindProcessBattle::ProcessBattle(engine::CancellationToken ct) {
  auto totals = [this] {
    return std::pair{arenaHeroMM->GetHP_BattleMy(), arenaHeroMM->GetHP_BattleEnemy()};
  };
  co_await engine::NextFrame(ct);
  SetSliders(1, 1);
  auto [my, enemy] = totals();
  UpdateText(my, enemy);
  while (indexEtap == 1) {
    co_await engine::DelayRealtime(kRefresh, ct);
    std::tie(my, enemy) = totals();
    UpdateText(my, enemy);
  }
  // The first loop notices a new stage up to kRefresh late, so full health is what the heroes have
  // at that moment.
  std::tie(maxHP_my, maxHP_enemy) = totals();
  while (indexEtap == 2) {
    co_await engine::DelayRealtime(kRefresh, ct);
    std::tie(my, enemy) = totals();
    UpdateText(my, enemy);
    // A side that began with no health gets 0 in place of a division by zero; 600 left of 800
    // gives 0.75.
    SetSliders(maxHP_my != 0 ? my / maxHP_my : 0, maxHP_enemy != 0 ? enemy / maxHP_enemy : 0);
  }
}

void UI_WindProcessBattle::OnDestroy() {
  cts.Cancel();
  AbstractWind::OnDestroy();
}

}  // namespace zonehold
