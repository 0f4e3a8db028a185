/*
 * Draws one card's tile from its saved record and opens that card's window on a tap. Every redraw
 * reads the record afresh from the saver, so the tile keeps no copy that could go stale.
 */
#include "meta/cards/M_Card.h"

#include <algorithm>

#include "battle/records/CardSaver.h"
#include "engine/core/Container.h"
#include "framework/flow/ISceneState.h"
#include "framework/windows/IWindManager.h"
#include "meta/hub/MetaUi.h"

namespace zonehold {

void M_Card::Inject(engine::Container& c) {
  sceneState = &c.Resolve<ISceneState>();
  windManager = &c.Resolve<IWindManager>();
  cardSaver = &c.Resolve<CardSaver>();
}

void M_Card::OnCreate() {
  if (auto* button = object().GetComponent<engine::Button>()) button->onClick.AddListener([this] { ClickThis(); });
  meta_ui::Show(gobLock, false);
}

void M_Card::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnStateActivate>(sceneState->OnActivate());
  Observe<IOnRareUpdate>(sceneState->OnRareUpdate());
}

std::string M_Card::LevelText(int lvlCard) { return "Level " + std::to_string(lvlCard); }

std::string M_Card::PumpText(int upgradePoints, int lvlCard) {
  // The need is ten points per level, as in UpdateCard: 12 points at level 3 give "12/30".
  return std::to_string(upgradePoints) + "/" + std::to_string(10 * lvlCard);
}

void M_Card::UpdateCard() {
  const CardSave& s = cardSaver->Get_Save(typeCard);
  int need = 10 * s.lvlCard;
  meta_ui::Write(txtLevel, LevelText(s.lvlCard));
  meta_ui::Write(txtPump, PumpText(s.upgradePoints, s.lvlCard));
  if (engine::Slider* slider = sliderPump.Get()) {
    // A need of zero, at level 0, shows a full bar instead of dividing by zero. Surplus points are
    // clamped: 45 of 30 is 1.5, shown as 1.
    float v = need > 0 ? static_cast<float>(s.upgradePoints) / static_cast<float>(need) : 1.0f;
    slider->SetValueWithoutNotify(std::clamp(v, 0.0f, 1.0f));
  }
  meta_ui::Show(gobUP, s.upgradePoints >= need);
}

// Call it after OnCreate, which hides the cover again.
void M_Card::SetLock() {
  isCanClick = false;
  meta_ui::Show(gobLock, true);
}

void M_Card::ClickThis() {
  if (!isCanClick) return;
  TypeWind kind = cardSaver->Get_Table(typeCard).typeWind_info;
  // The window is opened first and then given the card, its kind passed as an integer.
  windManager->OpenWind(kind);
  windManager->UpdateParam(kind, static_cast<int32_t>(typeCard), 0);
}

}  // namespace zonehold
