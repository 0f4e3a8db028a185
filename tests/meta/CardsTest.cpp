// The Cards tab, the card windows, the "+N" badge, the Base tab and the set buttons, on the real
// menu scene with the game's editor data.
#include <gtest/gtest.h>

#include <climits>

#include "battle/records/CardSaver.h"
#include "framework/util/NumberFormat.h"
#include "framework/windows/IWindManager.h"
#include "MenuWorld.h"
#include "meta/cards/M_ButSet.h"
#include "meta/cards/M_Card.h"
#include "meta/cards/M_CardMM.h"
#include "meta/cards/M_Plus1.h"
#include "meta/cards/M_WindCardKinds.h"
#include "meta/cards/M_WindChooseSlot.h"
#include "meta/cards/M_base_ButUp.h"
#include "meta/cards/M_base_cardOne.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;

namespace {

// Looks the manager up in the active scene on each call, so the menu must be booted first.
IWindManager& Winds(MenuWorld& w) { return w.t.runtime.ActiveScene()->container().Resolve<IWindManager>(); }
std::string TextAt(MenuWorld& w, const std::string& path) { return w.Path(path).GetComponent<engine::Label>()->Text(); }
// An unset handle gives a marker text, so a failed comparison prints it instead of dereferencing
// null.
std::string Text(const engine::Handle<engine::Label>& h) { return h.Get() ? h.Get()->Text() : "<none>"; }
// Reads the object's own flag, not its parents', so a part can count as shown inside a closed
// window. An unset handle counts as hidden.
bool Shown(const engine::Handle<engine::Object>& h) { return h.Get() && h.Get()->ActiveSelf(); }
void SetGems(MenuWorld& w, int gems) { w.store().SetDataMain(K::Meta_Gem, int32_t{gems}, false); }

// The reference sums: each addend kept and added in single precision, as the prices are summed.
int LevelPriceReference(int lvl) {
  if (lvl < 1) return 50;
  if (lvl <= 3) return lvl == 1 ? 5 : lvl == 2 ? 25 : 50;
  float a = 50, b = 25;
  // From level 4 on, each level adds an addend 1.1 times the one before. Level 4 is 50 + 27.5 =
  // 77.5, and level 5 adds 30.25 to make 107.75.
  for (int k = 1; k <= lvl - 3; ++k) {
    b *= 1.1f;
    a += b;
  }
  // The cast drops the fraction, and only at the end: 77.5 gives 77 and 107.75 gives 107. Cutting
  // inside the loop would lose part of each addend and drift from the expected prices.
  return static_cast<int>(a);
}
int AddOnPriceReference(int lvl) {
  float sum = 0;
  // Level 2 sums 1.15 + 1.30 = 2.45 and is priced 2; level 4 reaches 5.5 and is priced 5. Level 0
  // skips the loop and costs nothing.
  for (int i = 1; i <= lvl; ++i) sum += 1.0f + 0.15f * static_cast<float>(i);
  return static_cast<int>(sum);
}

TEST(CardPrices, FollowSinglePrecisionSumsFromLevelZeroToTwenty) {
  for (int lvl = 0; lvl <= 20; ++lvl) {
    CardSave s;
    s.lvlCard = lvl;
    EXPECT_EQ(s.GetPrice_lvlCard(), LevelPriceReference(lvl)) << lvl;
    EXPECT_EQ(CardSave::GetPrice_dop_lvl(lvl), AddOnPriceReference(lvl)) << lvl;
  }
  // Written-out prices stand beside the reference function, so a mistake made in both the formula
  // and its copy would still show.
  const int levelPrices[] = {77, 107, 141, 177, 217, 262, 310};  // levels 4 to 10
  for (int i = 0; i < 7; ++i) {
    CardSave s;
    s.lvlCard = 4 + i;
    EXPECT_EQ(s.GetPrice_lvlCard(), levelPrices[i]);
  }
  const int addOn[] = {0, 1, 2, 3, 5, 7, 9, 11, 13, 15, 18};  // levels 0 to 10
  for (int lvl = 0; lvl <= 10; ++lvl) EXPECT_EQ(CardSave::GetPrice_dop_lvl(lvl), addOn[lvl]) << lvl;
}

// Relies on a new world's save: all four cards at level 1 without points. The tiles' positions
// matter to later tests, which take the Tower tile by index 1.
TEST(Cards, TheTabShowsEveryCardFreshAndCountsThem) {
  MenuWorld w;
  w.BootToMenu();
  M_CardMM& cards = w.Find<M_CardMM>();
  ASSERT_EQ(cards.ActivCards().size(), 4u);
  EXPECT_EQ(TextAt(w, "Winds/Wind1101/Panel/Body/Count/Text"), "4/4");
  for (const auto& h : cards.ActivCards()) {
    M_Card* c = h.Get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Text(c->txtLevel), "Level 1");
    EXPECT_EQ(Text(c->txtPump), "0/10");
    EXPECT_FALSE(Shown(c->gobUP));
    EXPECT_FALSE(Shown(c->gobLock));
  }
  // The order is the saver's.
  EXPECT_EQ(cards.ActivCards()[0].Get()->typeCard, TypeCard::Sklad);
  EXPECT_EQ(cards.ActivCards()[3].Get()->typeCard, TypeCard::Beacon);
  EXPECT_THROW(cards.Get_M_Card(TypeCard::not_), std::out_of_range);
}

// A tile's tap opens its card's window with the card; the window's upgrade follows the rule.
TEST(Cards, UpgradeTable) {
  // Each row gives the card and gems before one tap, then the same after it. The rows need 10
  // points per level (10, 20 and 40 at levels 1, 2 and 4) and the level's gem price. In the second
  // row 25 points less 20 leave 5, and 25 gems less 25 leave 0.
  struct Case {
    int lvl, points, gems;
    bool upgrades;
    int lvlAfter, pointsAfter, gemsAfter;
    // The tile's mark depends on points alone, while the window's button needs both points and
    // gems. The price turns red only for missing gems, so the row with 9 points and 100 gems stays
    // white with its button off.
    bool markBefore, buttonBefore;
    engine::Color priceColor;
  };
  const engine::Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
  const Case cases[] = {
      {1, 10, 5, true, 2, 0, 0, true, true, white},      // a fresh card's first level
      {2, 25, 25, true, 3, 5, 0, true, true, white},     // points beyond the need stay
      {1, 10, 4, false, 1, 10, 4, true, false, red},     // the mark shows, the price is red
      {1, 9, 100, false, 1, 9, 100, false, false, white},
      {4, 40, 77, true, 5, 0, 0, true, true, white},
  };
  for (const Case& c : cases) {
    MenuWorld w;
    w.BootToMenu();
    CardSave& s = w.Find<CardSaver>().Get_Save(TypeCard::Tower);
    s.lvlCard = c.lvl;
    s.upgradePoints = c.points;
    SetGems(w, c.gems);
    M_Card* tile = w.Find<M_CardMM>().ActivCards()[1].Get();
    ASSERT_EQ(tile->typeCard, TypeCard::Tower);
    // The save was edited directly, so the tile is redrawn by hand before its mark is read.
    tile->UpdateCard();
    EXPECT_EQ(Shown(tile->gobUP), c.markBefore) << c.lvl << " " << c.points;
    tile->ClickThis();
    ASSERT_TRUE(Winds(w).IsOpenWind(TypeWind::GameInfo_Tower));
    auto& wind = w.Find<M_WindCard_tower>();
    EXPECT_EQ(wind.typeCard, TypeCard::Tower);
    EXPECT_EQ(wind.buttonUpgrade.Get()->Interactable(), c.buttonBefore);
    EXPECT_EQ(wind.textPriceUpgrade.Get()->GetColor(), c.priceColor);
    w.Frame();
    // Calls the handler itself, even in rows where the button is off, so the refusal is checked in
    // the upgrade and not just in the button's state.
    wind.ClickUpgrade();
    EXPECT_EQ(s.lvlCard, c.lvlAfter);
    EXPECT_EQ(s.upgradePoints, c.pointsAfter);
    EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), c.gemsAfter);
  }
}

// The tab's tiles keep themselves current while the tab is open under the bars.
TEST(Cards, TheTabsTileCatchesUpAfterAnUpgradeInItsWindow) {
  MenuWorld w;
  w.BootToMenu();
  w.Path("Main/Canvas/M_Bottom/TabCards").GetComponent<engine::Button>()->Click();
  w.Frame();
  // Two points above the need of 10, so the tile must end at 2 out of level 2's 20.
  w.Find<CardSaver>().Get_Save(TypeCard::Tower).upgradePoints = 12;
  M_Card* tile = w.Find<M_CardMM>().ActivCards()[1].Get();
  tile->ClickThis();
  w.Find<M_WindCard_tower>().ClickUpgrade();
  Winds(w).CloseWind(TypeWind::GameInfo_Tower, 0);
  // No UpdateCard call here: the open tab has to redraw its tile by itself within this quarter
  // second.
  w.t.Run(0.25);
  EXPECT_EQ(Text(tile->txtLevel), "Level 2");
  EXPECT_EQ(Text(tile->txtPump), "2/20");
}

TEST(Cards, TwoTapsInOneFramePayOnceAndAnAbsurdLevelRefuses) {
  MenuWorld w;
  w.BootToMenu();
  CardSave& s = w.Find<CardSaver>().Get_Save(TypeCard::Barrack);
  // Points and gems cover several levels, so only the limit of one upgrade per frame can stop the
  // second tap. Level 1 costs 5 gems, leaving 995; the later tap at level 2 costs 25, leaving 970.
  s.upgradePoints = 100;
  SetGems(w, 1000);
  auto& wind = w.Find<M_WindCard_barrack>();
  wind.UpdateParam(int32_t{static_cast<int>(TypeCard::Barrack)}, 0);
  w.Frame();
  wind.ClickUpgrade();
  wind.ClickUpgrade();
  EXPECT_EQ(s.lvlCard, 2);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), 995);
  w.Frame();
  wind.ClickUpgrade();
  EXPECT_EQ(s.lvlCard, 3) << "the next frame's tap counts";

  s.lvlCard = 1000;  // its price does not fit an integer: it reads below 0
  // With points at the maximum, the price is the only ground left for refusing. A plain test that
  // the gems reach the price would pass here, since 970 is more than any negative number.
  s.upgradePoints = INT_MAX;
  ASSERT_LT(s.GetPrice_lvlCard(), 0);
  // Without a new frame the tap would be dropped as the second in its frame, and the price would
  // not be tested.
  w.Frame();
  wind.ClickUpgrade();
  EXPECT_EQ(s.lvlCard, 1000);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), 970);
}

TEST(Cards, WindowStatsAndBadges) {
  MenuWorld w;
  w.BootToMenu();
  CardSaver& saver = w.Find<CardSaver>();
  auto& tower = w.Find<M_WindCard_tower>();
  tower.UpdateParam(int32_t{static_cast<int>(TypeCard::Tower)}, 0);
  // The tower's stat row: 250 HP, damage 8 to 12 (data/tables/stats.json).
  EXPECT_EQ(Text(tower.txt_hp), "250");
  // The leading number is the middle of the range: (8 + 12) / 2 = 10.
  EXPECT_EQ(Text(tower.txt_damage), "10 <size=-3>(8 - 12)");
  ASSERT_EQ(tower.arrTxt_countUnit.size(), 3u);
  EXPECT_EQ(Text(tower.arrTxt_countUnit[0]), "10");
  EXPECT_EQ(Text(tower.arrTxt_countUnit[1]), "15");
  EXPECT_EQ(Text(tower.arrTxt_countUnit[2]), "22");
  EXPECT_FALSE(Shown(tower.PLUS_hp.Get()->content)) << "no badge on the first refresh";

  CardSave& s = saver.Get_Save(TypeCard::Tower);
  s.upgradePoints = 10;
  SetGems(w, 5);
  w.Frame();
  // The upgrade also redraws the window, which gives the badges a second value to compare: 300 -
  // 250 shows as +50.
  tower.ClickUpgrade();
  EXPECT_EQ(Text(tower.txt_hp), "300");
  EXPECT_TRUE(Shown(tower.PLUS_hp.Get()->content));
  EXPECT_EQ(Text(tower.PLUS_hp.Get()->text1), "+50");
  EXPECT_EQ(Text(tower.PLUS_damage.Get()->text1), "+2");

  // The beacon's window reads the Beacon card's level whatever card it is given.
  saver.Get_Save(TypeCard::Beacon).lvlCard = 2;
  auto& beacon = w.Find<M_WindCard_taran>();
  beacon.UpdateParam(int32_t{static_cast<int>(TypeCard::Sklad)}, 0);
  auto& eco = w.Find<M_WindCard_eco>();
  eco.UpdateParam(int32_t{static_cast<int>(TypeCard::Sklad)}, 0);
  EXPECT_NE(Text(beacon.txt_hp), Text(eco.txt_hp));
}

// The badge keeps the first value seen for a card and measures later ones against it, not against
// the previous one. A change of card replaces that base.
TEST(Plus1, ShowsTheGainSinceTheFirstValueOfACard) {
  MenuWorld w;
  w.BootToMenu();
  auto& badge = w.Find<M_WindCard_tower>().PLUS_hp.Get()->object().AddComponent<M_Plus1>();
  // The content is the badge's own object, so the object's active flag tells directly whether the
  // badge shows.
  badge.content = &badge.object();
  engine::Label& l = *badge.object().FindInChildren<engine::Label>(true);
  badge.text1 = &l;
  badge.Check(100, TypeCard::Tower);
  EXPECT_FALSE(badge.object().ActiveSelf()) << "nothing seen before";
  badge.Check(130, TypeCard::Tower);
  EXPECT_TRUE(badge.object().ActiveSelf());
  EXPECT_EQ(l.Text(), "+30");
  // 90 is below the base of 100, so the badge hides again instead of showing a negative number.
  badge.Check(90, TypeCard::Tower);
  EXPECT_FALSE(badge.object().ActiveSelf()) << "no gain";
  badge.Check(500, TypeCard::Sklad);
  EXPECT_FALSE(badge.object().ActiveSelf()) << "another card starts over";
  EXPECT_EQ(badge.beginZNACHENIE, 500);
  badge.Check(12.0f, TypeCard::Barrack);
  badge.Check(12.12f, TypeCard::Barrack);
  EXPECT_TRUE(badge.isFLOAT);
  EXPECT_EQ(l.Text(), "+0.12");
  // 1213 stands for 12.13, and the base is still 12.00, hence +0.13. Measured from the last value,
  // 12.12, it would be +0.01.
  badge.Check(1213, TypeCard::Barrack);  // after a float check the value reads in hundredths
  EXPECT_EQ(l.Text(), "+0.13");
}

TEST(Cards, ChooseOpensTheSlotWindowWithTheCardAtDoubleSize) {
  MenuWorld w;
  w.BootToMenu();
  auto& eco = w.Find<M_WindCard_eco>();
  Winds(w).OpenWind(TypeWind::GameInfo_Sklad);
  // The window was opened without a card, so it is given one here; the choice then carries that
  // card to the slot window.
  eco.UpdateParam(int32_t{static_cast<int>(TypeCard::Sklad)}, 0);
  eco.ClickChoose();
  // The swap of windows is checked one frame after the tap.
  w.Frame();
  EXPECT_FALSE(Winds(w).IsOpenWind(TypeWind::GameInfo_Sklad));
  ASSERT_TRUE(Winds(w).IsOpenWind(TypeWind::Meta_ChooseSlot));
  auto& slot = w.Find<M_WindChooseSlot>();
  EXPECT_EQ(slot.typeCardActiv, TypeCard::Sklad);
  M_Card* tile = slot.TFM_cont_CardMain.Get()->FindInChildren<M_Card>();
  ASSERT_NE(tile, nullptr);
  EXPECT_FALSE(tile->isCanClick);
  EXPECT_EQ(tile->object().transform().LocalScale().x, 2.0f);
  Winds(w).CloseWind(TypeWind::Meta_ChooseSlot, 0);
  // Closing clears the chosen card, so the next opening does not start with an old choice.
  EXPECT_EQ(slot.typeCardActiv, TypeCard::not_);
}

// ---- the base card ----

TEST(BaseCard, FreshPurchasesAndTheAttackUnlock) {
  MenuWorld w;
  w.BootToMenu();
  auto& card = w.Find<M_base_cardOne>();
  // The base card's purchases are kept in the Sklad card's save, as separate levels for gold, hit
  // points and attack.
  CardSave& s = w.Find<CardSaver>().Get_Save(TypeCard::Sklad);
  card.UpdateAll();
  M_base_ButUp& gold = *card.butUp_gold.Get();
  M_base_ButUp& hp = *card.butUp_HP.Get();
  EXPECT_EQ(Text(card.txt_lvlCard), "lvl 1");
  EXPECT_EQ(Text(gold.txt_lvl), "lvl 1");
  EXPECT_EQ(Text(gold.txt_price), "1");
  EXPECT_EQ(Text(hp.txt_price), "1");
  EXPECT_EQ(Text(gold.txt_value), "12.00");
  EXPECT_TRUE(card.butUp_AttakLock.Get()->object().ActiveSelf());
  EXPECT_FALSE(card.butUp_Attak.Get()->object().ActiveSelf());
  EXPECT_EQ(Text(card.butUp_AttakLock.Get()->txt_price), "100");
  EXPECT_EQ(gold.myGroup.Get()->Alpha(), 0.6f) << "no hammers";

  w.store().SetDataMain(K::Meta_hamer, int32_t{1}, false);  // the notice redraws the card
  EXPECT_EQ(gold.myGroup.Get()->Alpha(), 1.0f);
  // Gold at level 1 costs one hammer (1.15 cut to 1), so the single hammer is spent. The next
  // price is 2, from 2.45.
  card.Click_gold();
  EXPECT_EQ(s.dop_lvl_Gold, 2);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_hamer), 0);
  EXPECT_EQ(Text(gold.txt_price), "2");
  // The card's level goes up by one with each purchase: gold makes it 2, and unlocking attack
  // below makes it 3.
  EXPECT_EQ(Text(card.txt_lvlCard), "lvl 2");
  EXPECT_EQ(Text(gold.txt_value), "12.12") << "the value follows the gold level";
  EXPECT_EQ(Text(gold.m_Plus1.Get()->text1), "+0.12");

  // Plenty of hammers, so the refusal that follows can only come from the lock.
  w.store().SetDataMain(K::Meta_hamer, int32_t{50}, false);
  card.Click_Attak();
  EXPECT_EQ(s.dop_lvl_Attack, 0) << "attack is locked";
  // The unlock is paid in gems, not hammers. One short of 100 must change nothing, and exactly 100
  // must be enough.
  SetGems(w, 99);
  card.Click_AttakLock();
  EXPECT_EQ(s.dop_lvl_Attack, 0);
  SetGems(w, 100);
  card.Click_AttakLock();
  EXPECT_EQ(s.dop_lvl_Attack, 1);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_Gem), 0);
  EXPECT_FALSE(card.butUp_AttakLock.Get()->object().ActiveSelf());
  EXPECT_TRUE(card.butUp_Attak.Get()->object().ActiveSelf());
  EXPECT_EQ(Text(card.txt_lvlCard), "lvl 3");
  EXPECT_EQ(Text(card.butUp_Attak.Get()->txt_price), "1");
  card.Click_hp();
  EXPECT_EQ(s.dop_lvl_Hp, 2);
  EXPECT_TRUE(Shown(hp.m_Plus1.Get()->content)) << "the hit points follow their own level";
}

TEST(BaseCard, GoldValueAcrossLevels) {
  // The gain per level grows: 0.12 from level 1 to 2, but 0.14 from 10 to 11.
  const std::pair<int, const char*> cases[] = {{1, "12.00"}, {2, "12.12"}, {10, "13.19"}, {11, "13.33"}};
  for (auto [level, text] : cases) EXPECT_EQ(NumberFormat::Fixed(M_base_cardOne::GoldPerMinute(level), 2), text) << level;
}

// ---- card sets ----

TEST(CardSets, TheTappedSetBecomesActive) {
  MenuWorld w;
  w.BootToMenu();
  // The search includes inactive objects, because the sets' window has not been opened.
  auto sets = w.t.runtime.ActiveScene()->Find("Winds/Wind1401")->FindAllInChildren<M_ButSet>(true);
  ASSERT_EQ(sets.size(), 3u);
  auto colours = [&] {
    std::vector<bool> active;
    // Each button is compared with its own active colour, so the list shows which sets look
    // active, and two lit at once would fail the test.
    for (M_ButSet* b : sets) active.push_back(b->ImageBG.Get()->GetColor() == b->colorActiv);
    return active;
  };
  EXPECT_EQ(colours(), (std::vector<bool>{true, false, false}));
  sets[1]->object().GetComponent<engine::Button>()->Click();
  EXPECT_EQ(w.store().Get<int32_t>(K::nomerSetActiv), 2);
  EXPECT_EQ(colours(), (std::vector<bool>{false, true, false}));
  // Tapping the set that is already active must leave it active, not switch it off.
  sets[1]->ClickBut();
  EXPECT_EQ(colours(), (std::vector<bool>{false, true, false}));

  // The faction kind dims the others, and with one button only they cannot be tapped.
  auto& fation = sets[0]->object().AddComponent<M_ButSetFation>();
  // Set 2 is active after the taps above, so number 1 makes this button one of the dimmed ones.
  // The number and group are assigned before the redraw because a component added in code has no
  // editor data.
  fation.nomerSet = 1;
  fation.myGroup = &sets[0]->object().AddComponent<engine::UiGroup>();
  fation.UpdeteBut();
  EXPECT_EQ(fation.myGroup.Get()->Alpha(), 0.3f);
  EXPECT_TRUE(fation.myGroup.Get()->Interactable());
  fation.Set_isOnlyOneBut(true);
  EXPECT_EQ(fation.myGroup.Get()->Alpha(), 0.17f);
  EXPECT_FALSE(fation.myGroup.Get()->Interactable());
}

}  // namespace
