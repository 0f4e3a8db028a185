/*
 * Shows and sells the base card's add-on levels, which live in one card record and are paid from
 * the player's hammers and gems. The start, a change of either balance and the scene's activation
 * lead to UpdateAll, which redraws everything from the record and the balances. A purchase works
 * on a copy of the record and commits it together with its price. The click handlers do not
 * redraw; they leave that to the balance notification and only shake the picture.
 */
#include "meta/cards/M_base_cardOne.h"

#include "battle/records/CardSaver.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/io/SettingsStore.h"
#include "engine/tasks/Tween.h"
#include "engine/ui/Layout.h"
#include "framework/flow/ISceneState.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/util/Matt.h"
#include "framework/util/NumberFormat.h"
#include "meta/cards/CardPurchase.h"
#include "meta/cards/M_Plus1.h"
#include "meta/cards/M_base_ButUp.h"
#include "meta/cards/PriceColor.h"
#include "meta/hub/MetaUi.h"

namespace zonehold {

using K = DataMainPeremen;

void M_base_cardOne::Inject(engine::Container& c) {
  dataMainManager = &c.Resolve<IDataMainManager>();
  sceneState = &c.Resolve<ISceneState>();
  configMM = &c.Resolve<ConfigMM>();
  cardSaver = &c.Resolve<CardSaver>();
  settings = &c.Resolve<engine::SettingsStore>();
  tweens = &c.Resolve<engine::TweenManager>();
}

void M_base_cardOne::OnCreate() {
  // A missing part, or one without a button below it, is passed over and its handler is dropped.
  auto bind = [](const engine::Handle<M_base_ButUp>& h, std::function<void()> fn) {
    if (M_base_ButUp* b = h.Get())
      if (engine::Button* button = b->FindButton()) button->onClick.AddListener(std::move(fn));
  };
  bind(butUp_gold, [this] { Click_gold(); });
  bind(butUp_HP, [this] { Click_hp(); });
  bind(butUp_Attak, [this] { Click_Attak(); });
  bind(butUp_AttakLock, [this] { Click_AttakLock(); });
}

void M_base_cardOne::OnEnable() {
  AbstractBehaviour::OnEnable();
  Observe<IOnChangeDataMain>(dataMainManager->OnChangeDataMain());
  Observe<IOnStateActivate>(sceneState->OnActivate());
}

void M_base_cardOne::Do(DataMainPeremen key, const BoxedValue&, const BoxedValue&) {
  // The passed values are ignored because UpdateAll reads both balances again; changes of other
  // keys cost no redraw.
  if (key == K::Meta_Gem || key == K::Meta_hamer) UpdateAll();
}

// Turns seconds per gold into gold per minute: one gold every 4 s gives 15.
float M_base_cardOne::GoldPerMinute(int level) {
  return 60.0f / ConfigMM::Get_countSecond_for1GameGold_for1Field(level, 0);
}

namespace {

void Rebuild(engine::Object* o) {
  if (!o) return;
  if (auto* r = o->GetComponent<engine::UiRect>()) engine::RebuildLayoutNow(*r);
}

void RebuildWithParent(const engine::Handle<engine::Label>& h) {
  if (engine::Label* l = h.Get()) {
    Rebuild(&l->object());
    Rebuild(l->object().Parent());
  }
}

// Level and price texts, the price's colour and the button's dimming.
void Draw(M_base_ButUp* b, int level, bool showLevel, int price, bool canPay) {
  // Being unable to pay only changes the look, red price and 0.6 alpha. The button still takes
  // taps, so each purchase has to test the balance itself.
  if (!b) return;
  if (showLevel) meta_ui::Write(b->txt_lvl, "lvl " + std::to_string(level));
  meta_ui::Write(b->txt_price, std::to_string(price));
  if (engine::Label* l = b->txt_price.Get()) l->SetColor(PriceColor(canPay));
  if (engine::UiGroup* g = b->myGroup.Get()) g->SetAlpha(canPay ? 1.0f : 0.6f);
}

}  // namespace

void M_base_cardOne::UpdateAll() {
  const CardSave& s = cardSaver->Get_Save(typeCard);
  cardSaver->Get_Table(typeCard);  // a kind without a row fails here, as the saver does
  if (engine::UiGroup* g = contGroup.Get()) {
    g->SetAlpha(1);
    g->SetInteractable(true);
  }
  meta_ui::Show(gob_Lock, false);
  int hammers = dataMainManager->Get<int32_t>(K::Meta_hamer);
  int gems = dataMainManager->Get<int32_t>(K::Meta_Gem);
  // One is taken off the sum: levels 1, 1 and 0 show "lvl 1", and unlocking attack makes it "lvl
  // 2".
  meta_ui::Write(txt_lvlCard, "lvl " + std::to_string(s.dop_lvl_Gold + s.dop_lvl_Hp + s.dop_lvl_Attack - 1));

  // Attack level 0 means locked. Only one of the two attack buttons is active at a time, and this
  // is set before the rebuilds so the layout counts the right one.
  bool attackOpen = s.dop_lvl_Attack != 0;
  M_base_ButUp* attack = butUp_Attak.Get();
  M_base_ButUp* unlock = butUp_AttakLock.Get();
  if (attack) attack->object().SetActive(attackOpen);
  if (unlock) unlock->object().SetActive(!attackOpen);
  if (attack) {
    Rebuild(&attack->object());
    Rebuild(attack->object().Parent());
  }
  if (unlock) Rebuild(&unlock->object());

  // The three add-on prices are in hammers; the unlock price below is in gems and does not come
  // from the record.
  int pGold = s.GetPrice_dop_lvl_1(), pHp = s.GetPrice_dop_lvl_2(), pAttack = s.GetPrice_dop_lvl_3();
  Draw(butUp_gold.Get(), s.dop_lvl_Gold, true, pGold, hammers >= pGold);
  Draw(butUp_HP.Get(), s.dop_lvl_Hp, true, pHp, hammers >= pHp);
  Draw(attack, s.dop_lvl_Attack, true, pAttack, hammers >= pAttack);
  Draw(unlock, 0, false, atackLock_PRICE, gems >= atackLock_PRICE);
  // Runs after Draw has written the prices, so the layout follows the new text widths.
  for (M_base_ButUp* b : {butUp_gold.Get(), butUp_HP.Get(), attack})
    if (b) RebuildWithParent(b->txt_price);

  if (M_base_ButUp* b = butUp_gold.Get()) {
    float gold = GoldPerMinute(s.dop_lvl_Gold);
    meta_ui::Write(b->txt_value, NumberFormat::Fixed(gold, 2));
    // The badge gets the unrounded value, while the text shows two decimals. For hit points below,
    // both use the truncated integer.
    if (M_Plus1* p = b->m_Plus1.Get()) p->Check(gold, typeCard);
  }
  if (M_base_ButUp* b = butUp_HP.Get()) {
    int hp = Matt::TruncInt(ConfigMM::Get_HPBuild(configMM->GetStatsTable(TypeStats::House_base), s.dop_lvl_Hp, 0));
    meta_ui::Write(b->txt_value, std::to_string(hp));
    if (M_Plus1* p = b->m_Plus1.Get()) p->Check(hp, typeCard);
  }
}

// The member pointer selects which add-on rises, and the caller must pass the price of that same
// add-on at its current level.
void M_base_cardOne::BuyWithHammers(int32_t CardSave::*level, int price) {
  // A negative price (an absurd stored level) would pay the player: refused.
  if (price < 0 || dataMainManager->Get<int32_t>(K::Meta_hamer) < price) return;
  // A copy, so the stored record is untouched until the commit takes the new level and the payment
  // together.
  CardSave after = cardSaver->Get_Save(typeCard);
  after.*level += 1;
  CommitCardPurchase({after, K::Meta_hamer, price}, *settings, *dataMainManager, *cardSaver);
  MainIMG_shake();
}

void M_base_cardOne::Click_gold() {
  BuyWithHammers(&CardSave::dop_lvl_Gold, cardSaver->Get_Save(typeCard).GetPrice_dop_lvl_1());
}

void M_base_cardOne::Click_hp() {
  BuyWithHammers(&CardSave::dop_lvl_Hp, cardSaver->Get_Save(typeCard).GetPrice_dop_lvl_2());
}

void M_base_cardOne::Click_Attak() {
  const CardSave& s = cardSaver->Get_Save(typeCard);
  // Hammers cannot raise attack from 0: the first level comes only from the gem unlock.
  if (s.dop_lvl_Attack == 0) return;
  BuyWithHammers(&CardSave::dop_lvl_Attack, s.GetPrice_dop_lvl_3());
}

void M_base_cardOne::Click_AttakLock() {
  CardSave after = cardSaver->Get_Save(typeCard);
  // The level test makes the unlock a one-time purchase; a second tap would otherwise pay again
  // and set a raised attack back to 1.
  if (after.dop_lvl_Attack > 0 || dataMainManager->Get<int32_t>(K::Meta_Gem) < atackLock_PRICE) return;
  after.dop_lvl_Attack = 1;
  CommitCardPurchase({after, K::Meta_Gem, atackLock_PRICE}, *settings, *dataMainManager, *cardSaver);
  MainIMG_shake();
}

void M_base_cardOne::MainIMG_shake() {
  engine::Object* img = transform_mainIMG.Get();
  if (!img) return;
  // Ends the running shake first, so quick purchases do not pile shakes on top of each other.
  tweens->Kill(*img, true);
  tweens->ShakeRotation(img->transform(), 0.5f, {10, 10, 10}, 10, 90.0f, true);
  tweens->ShakeScale(img->transform(), 0.5f, {0.2f, 0.2f, 0.2f}, 10, 90.0f, true);
}

}  // namespace zonehold
