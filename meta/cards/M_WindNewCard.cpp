/*
 * Presents one card: its tile is placed, shrunk to nothing and grown by a tween, while a timer
 * holds back the continue control.
 */
#include "meta/cards/M_WindNewCard.h"

#include "battle/records/CardSaver.h"
#include "engine/core/Container.h"
#include "engine/tasks/Ease.h"
#include "meta/cards/CardTileHolder.h"
#include "meta/cards/M_CardMM.h"
#include "meta/hub/MetaUi.h"

namespace zonehold {

void M_WindNewCard::Inject(engine::Container& c) {
  AbstractWind::Inject(c);
  m_CardMM = &c.Resolve<M_CardMM>();
  cardSaver = &c.Resolve<CardSaver>();
  tweens = &c.Resolve<engine::TweenManager>();
}

void M_WindNewCard::UpdateParam(int32_t int1, int) {
  auto kind = static_cast<TypeCard>(int1);
  // Called before anything on screen changes, so an unknown kind leaves the window as it was.
  cardSaver->Get_Table(kind);  // throws for a kind without a table
  engine::Object* holder = TFM_cont_CardMain.Get();
  if (!holder) return;
  ShowCardTile(*holder, *m_CardMM, kind);
  meta_ui::Show(gobContinue, false);
  holder->transform().SetLocalScale({0, 0, 0});
  tweens->Scale(holder->transform(), 1.0f, 2.0f).SetEase(engine::Ease::OutElastic);
  // The delay equals the growth time, so the control appears as the tile reaches full size.
  tweens->DelayedCall(*this, 2.0f, [h = gobContinue] { meta_ui::Show(h, true); }).SetUnscaled();
}

}  // namespace zonehold
