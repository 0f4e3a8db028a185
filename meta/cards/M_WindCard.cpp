/*
 * Draws one card's window and sells its upgrade. A card kind arrives as an integer and is kept in
 * typeCard; each redraw then reads that card's saved record and table row afresh. UpdateInfo fills
 * the shared parts and ends in the virtual UpdateStats, where a window kind writes its own
 * numbers. The upgrade tests points and gems against the same record, commits both as one purchase
 * and redraws. Inject has to run first, because the service pointers are used without a null test.
 */
#include "meta/cards/M_WindCard.h"

#include "framework/util/Matt.h"

#include "battle/rules/ConfigMM.h"
#include "engine/core/Container.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Layout.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/windows/IWindManager.h"
#include "meta/cards/CardPurchase.h"
#include "meta/cards/M_Card.h"
#include "meta/cards/M_Plus1.h"
#include "meta/cards/M_WindCardKinds.h"
#include "meta/cards/M_Wind_dop.h"
#include "meta/cards/PriceColor.h"
#include "meta/hub/MetaUi.h"
#include "framework/util/NumberFormat.h"

namespace zonehold {

using K = DataMainPeremen;

void M_WindCard::Inject(engine::Container& c) {
  AbstractWind::Inject(c);
  dataMainManager = &c.Resolve<IDataMainManager>();
  configMM = &c.Resolve<ConfigMM>();
  windManager = &c.Resolve<IWindManager>();
  cardSaver = &c.Resolve<CardSaver>();
  settings = &c.Resolve<engine::SettingsStore>();
}

void M_WindCard::OnCreate() {
  for (M_Card* c : object().FindAllInChildren<M_Card>(true)) M_CardS.emplace_back(c);
  for (M_Wind_dop* d : object().FindAllInChildren<M_Wind_dop>(true)) M_Wind_dopS.emplace_back(d);
  if (engine::Button* b = buttonUpgrade.Get()) b->onClick.AddListener([this] { ClickUpgrade(); });
  if (engine::Button* b = buttonChoose.Get()) b->onClick.AddListener([this] { ClickChoose(); });
}

void M_WindCard::UpdateParam(int32_t int1, int) {
  typeCard = static_cast<TypeCard>(int1);
  UpdateInfo();
}

void M_WindCard::UpdateInfo() {
  if (typeCard == TypeCard::not_) return;
  const CardSave& s = cardSaver->Get_Save(typeCard);
  const CardTable& t = cardSaver->Get_Table(typeCard);
  meta_ui::Write(txt_title, t.nameCard);
  for (auto& h : M_CardS)
    if (M_Card* c = h.Get()) {
      bool mine = c->typeCard == typeCard;
      c->object().SetActive(mine);
      if (mine) c->UpdateCard();
    }
  // A part whose own card is not_ stays hidden whatever card is shown.
  for (auto& h : M_Wind_dopS)
    if (M_Wind_dop* d = h.Get()) d->object().SetActive(d->typeCard != TypeCard::not_ && d->typeCard == typeCard);
  int price = s.GetPrice_lvlCard();
  int gems = dataMainManager->Get<int32_t>(K::Meta_Gem);
  if (engine::Label* l = textPriceUpgrade.Get()) {
    l->SetText(std::to_string(price));
    l->SetColor(PriceColor(gems >= price));
    // The label is laid out before its parent, so the parent arranges itself around the new width
    // of the price text.
    if (auto* r = l->object().GetComponent<engine::UiRect>()) engine::RebuildLayoutNow(*r);
    if (engine::Object* p = l->object().Parent())
      if (auto* r = p->GetComponent<engine::UiRect>()) engine::RebuildLayoutNow(*r);
  }
  // The points needed grow with the level: a level 3 card needs 30. ClickUpgrade repeats both
  // tests, so the button's state is only a hint to the player.
  if (engine::Button* b = buttonUpgrade.Get()) b->SetInteractable(gems >= price && s.upgradePoints >= 10 * s.lvlCard);
  UpdateStats(s);
}

void M_WindCard::ShowHp(TypeStats typeStats, int level) {
  // Without the text the badge is not updated either. The badge gets the same truncated number
  // that is written, so the two agree.
  if (!txt_hp.Get()) return;
  int hp = Matt::TruncInt(ConfigMM::Get_HPBuild(configMM->GetStatsTable(typeStats), level, 0));
  meta_ui::Write(txt_hp, std::to_string(hp));
  if (M_Plus1* p = PLUS_hp.Get()) p->Check(hp, typeCard);
}

void M_WindCard::ClickUpgrade() {
  if (typeCard == TypeCard::not_) return;
  CardSave& s = cardSaver->Get_Save(typeCard);
  int price = s.GetPrice_lvlCard();
  int gems = dataMainManager->Get<int32_t>(K::Meta_Gem);
  uint64_t frame = runtime().time().frameCount;
  // A negative price would pass the gem test, so it is refused on its own. A refused tap still
  // redraws, which brings the price and button up to date.
  if (upgradeFrame_ == frame || price < 0 || s.upgradePoints < 10 * s.lvlCard || gems < price) {
    UpdateInfo();
    return;
  }
  // Marked before the commit, so a second tap in this frame is refused however the commit ends.
  upgradeFrame_ = frame;
  // The change is made on a copy, and s keeps the old level for the cost: level 3 with 35 points
  // becomes level 4 with 5 points.
  CardSave after = s;
  after.lvlCard += 1;
  after.upgradePoints -= 10 * s.lvlCard;
  // The level and the gems land together (CardPurchase.h).
  CommitCardPurchase({after, K::Meta_Gem, price}, *settings, *dataMainManager, *cardSaver);
  UpdateInfo();
}

void M_WindCard::ClickChoose() {
  windManager->CloseWind(typeWind, 0);
  windManager->OpenWind(TypeWind::Meta_ChooseSlot);
  // The slot window resets its card to not_ on closing, so the card has to be passed at each
  // opening.
  windManager->UpdateParam(TypeWind::Meta_ChooseSlot, static_cast<int32_t>(typeCard), 0);
}

// ---- the kinds ----

void M_WindCard_taran::UpdateStats(const CardSave&) {
  ShowHp(TypeStats::House_beacon, cardSaver->Get_Save(TypeCard::Beacon).lvlCard);
}

// The mean is cut to an integer, not rounded: 10 and 15 give 12, followed by the range 10 - 15 in
// smaller type.
std::string M_WindCard_tower::DamageText(float lower, float upper) {
  int mean = Matt::TruncInt((lower + upper) / 2.0f);
  return std::to_string(mean) + " <size=-3>(" + NumberFormat::Fixed(lower, 0) + " - " + NumberFormat::Fixed(upper, 0) +
         ")";
}

void M_WindCard_tower::UpdateStats(const CardSave& s) {
  const StatsTable& row = configMM->GetStatsTable(TypeStats::House_tower);
  // Gives the truncated mean of the damage at a rank together with the untouched range; the badges
  // take the first, DamageText the second.
  auto mean = [&](int rank) {
    auto [lo, hi] = ConfigMM::Get_DamageBuild(row.statsAttack_Unit, s.lvlCard, rank);
    return std::pair{Matt::TruncInt((lo + hi) / 2.0f), std::pair{lo, hi}};
  };
  if (txt_damage.Get()) {
    auto [m, range] = mean(0);
    meta_ui::Write(txt_damage, DamageText(range.first, range.second));
    if (M_Plus1* p = PLUS_damage.Get()) p->Check(m, typeCard);
  }
  ShowHp(TypeStats::House_tower, s.lvlCard);
  // The index is the rank, so element 0 repeats the mean of the main damage text. The badge list
  // may be shorter than the text list.
  for (size_t i = 0; i < arrTxt_countUnit.size(); ++i) {
    if (!arrTxt_countUnit[i].Get()) continue;
    int m = mean(static_cast<int>(i)).first;
    meta_ui::Write(arrTxt_countUnit[i], std::to_string(m));
    if (i < arrPlus_Rank.size())
      if (M_Plus1* p = arrPlus_Rank[i].Get()) p->Check(m, typeCard);
  }
}

}  // namespace zonehold
