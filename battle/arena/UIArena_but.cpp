/*
 * Ties a shop button to the events that can change its state: OnEnable subscribes through the
 * injected services, and each notification that matters ends in CheckView, which takes the flag
 * from the subclass's Refresh and sets the alpha from it. Inject has to run before OnEnable, which
 * uses the injected pointers at once.
 */
#include "battle/arena/UIArena_but.h"

#include <cmath>
#include <cstdio>

#include "battle/arena/ArenaCellMM.h"
#include "battle/arena/ArenaHeroMM.h"
#include "battle/arena/StoreArenaMM.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/flow/ISceneState.h"
#include "framework/saves/IDataMainManager.h"

namespace zonehold {

void UIArena_but::Inject(engine::Container& c) {
  arenaHeroMM = &c.Resolve<ArenaHeroMM>();
  arenaCellMM = &c.Resolve<ArenaCellMM>();
  storeArenaMM = &c.Resolve<StoreArenaMM>();
  dataMainManager = &c.Resolve<IDataMainManager>();
  sceneState = &c.Resolve<ISceneState>();
}

void UIArena_but::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeHero>(arenaHeroMM->OnChangeHero());
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
  Observe<IOnStateActivate>(sceneState->OnActivate());
}

void UIArena_but::OnStart() {
  // The prices go first because a subclass's Refresh may only recolour a label and leave its text
  // alone.
  WritePrices();
  CheckView();
}

// The old and new values are ignored, since Refresh reads the stock again.
void UIArena_but::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) {
  if (Shows(key)) CheckView();
}

void UIArena_but::CheckView() {
  isCanClick = Refresh();
  canvasGroup->SetAlpha(isCanClick ? 1.0f : kAlphaOff);
}

float UIArena_but::Stock(DataMainPeremen key) const { return dataMainManager->Get<float>(key); }

std::string UIArena_but::PriceText(float price) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(price));
  return buf;
}

// An exact match counts as covered: a stock of 10 against a price of 10 is white, 9.9 is red.
void UIArena_but::Paint(engine::Label* label, float price, float stock, bool write) {
  if (write) label->SetText(PriceText(price));
  label->SetColor(stock >= price ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
}

}  // namespace zonehold
