// The match's record savers over the game's own tables.
#include <gtest/gtest.h>

#include "battle/records/CardSaver.h"
#include "battle/records/HeroSaver.h"
#include "battle/records/HouseSaver.h"
#include "battle/records/ResSaver.h"
#include "engine/core/EditorData.h"
#include "engine/nrbf/Records.h"
#include "support/SaveFolder.h"

using namespace zonehold;
using testing_support::SaveFolder;

namespace {

// GoogleTest makes a new fixture for each test, so the problems reported by the bad-row test can't
// leak into the one that expects a clean report.
struct GameData : ::testing::Test {
  engine::EditorData data{std::string(ZH_SOURCE_DIR) + "/data"};
};

}  // namespace

TEST_F(GameData, TablesReadWithoutProblemsAndCoverEveryKind) {
  auto cards = CardSaver::LoadTables(data);
  auto houses = HouseSaver::LoadTables(data);
  auto res = ResSaver::LoadTables(data);
  auto heroes = HeroSaver::LoadTables(data);
  // The streamed message is evaluated only when the check fails, so front() isn't called on an
  // empty list.
  EXPECT_TRUE(data.Report().Ok()) << data.Report().Problems().front();
  EXPECT_EQ(cards.size(), 4u);
  EXPECT_EQ(houses.size(), 5u);
  EXPECT_EQ(res.size(), 5u);
  EXPECT_EQ(heroes.size(), 4u);

  SaveFolder folder;
  HouseSaver houseSaver;
  // The tables go in before Init, which makes the starting records out of them.
  houseSaver.xxxTableS = houses;
  houseSaver.Init(folder.settings);
  CardSaver cardSaver;
  cardSaver.xxxTableS = cards;
  cardSaver.Init(folder.settings);
  for (const CardTable& c : cards) {
    // The values after the kind are level, upgrade points and three add-on levels, of which the
    // last, attack, starts at 0 and the others at 1.
    EXPECT_EQ(cardSaver.Get_Save(c.typeCard), (CardSave{c.typeCard, 1, 0, 1, 1, 0})) << "a new player's card";
    EXPECT_FALSE(houseSaver.Get_Table(c.typeHouse).gameSubject_my.empty()) << "every card builds a house kind";
  }
  EXPECT_EQ(houseSaver.Get_Table(TypeHouse::Base).typeHouse, TypeHouse::Base);
}

TEST_F(GameData, EachSaverKeepsItsOwnFileNamedAfterItsRecord) {
  SaveFolder folder(false);
  CardSaver cards;
  cards.xxxTableS = CardSaver::LoadTables(data);
  HeroSaver heroes;
  heroes.xxxTableS = HeroSaver::LoadTables(data);
  HouseSaver houses;
  houses.xxxTableS = HouseSaver::LoadTables(data);
  ResSaver res;
  res.xxxTableS = ResSaver::LoadTables(data);
  // The list's type is spelled out because four pointers to different savers have no common type
  // to deduce.
  for (ISaver* s : std::initializer_list<ISaver*>{&cards, &heroes, &houses, &res}) s->Init(folder.settings);
  for (const char* f : {"CardSave.bin", "HeroSave.bin", "HouseSave.bin", "ResSave.bin"})
    EXPECT_TRUE(folder.Exists(f)) << f << ": a first start saves the starting records";

  // Get_Save returns a reference into the saver's own records, so writing through it is enough for
  // Save to store the change.
  cards.Get_Save(TypeCard::Tower).lvlCard = 4;
  cards.Get_Save(TypeCard::Tower).dop_lvl_Attack = 2;
  cards.Save();
  WriteDataVersion(folder.settings);
  // A second saver shares no memory with the first, so level 4 and attack 2 can only have come
  // from the file.
  CardSaver next;
  next.xxxTableS = CardSaver::LoadTables(data);
  next.Init(folder.settings);
  EXPECT_EQ(next.Get_Save(TypeCard::Tower), (CardSave{TypeCard::Tower, 4, 0, 1, 1, 2}));
}

TEST_F(GameData, AHeroAddedAfterTheFileWasWrittenGetsItsStartingRecord) {
  SaveFolder folder;
  // The file holds one hero at level 3 while the table has four kinds. Loading must keep that 3
  // and add the other three at level 1, which makes four records.
  folder.Put("HeroSave.bin", engine::nrbf::WriteList(HeroSave::Shape(), std::vector<HeroSave>{{TypeHero::Simple_Sword, 3}}));
  HeroSaver heroes;
  heroes.xxxTableS = HeroSaver::LoadTables(data);
  heroes.Init(folder.settings);
  EXPECT_EQ(heroes.Get_Save(TypeHero::Simple_Sword).nLevel_Hero, 3);
  EXPECT_EQ(heroes.Get_Save(TypeHero::Epic_Archer).nLevel_Hero, 1);
  EXPECT_EQ(heroes.Get_list_Save().size(), 4u);
}

TEST_F(GameData, ABadRowIsReportedWithItsFileAndKeyAndKeepsItsDefaults) {
  // Three things are wrong on purpose: the kind is text, priceStone is absent and the nested level
  // is text. The remaining values are valid.
  nlohmann::json j = nlohmann::json::parse(R"({"typeCard": "Tower", "typeHouse": 11, "priceWood": 5,
      "cardSaveBegin": {"lvlCard": "two", "upgradePoints": 3}})");
  CardTable t;
  from_data(data.Reader(j, "tables/cards.json"), t);
  const auto& problems = data.Report().Problems();
  auto mentions = [&](const std::string& text) {
    for (const auto& p : problems)
      if (p.find(text) != std::string::npos && p.find("tables/cards.json") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("typeCard"));
  EXPECT_TRUE(mentions("priceStone"));
  EXPECT_TRUE(mentions("lvlCard"));
  EXPECT_EQ(t.typeCard, TypeCard::not_);
  // A bad field spoils only itself: the level keeps its default 1 while upgradePoints beside it
  // still reads 3.
  EXPECT_EQ(t.cardSaveBegin.lvlCard, 1);
  EXPECT_EQ(t.cardSaveBegin.upgradePoints, 3);
  EXPECT_EQ(t.priceWood, 5);
}

TEST(CardPrices, LevelAndAddOnPricesFollowTheirSingleFloatSums) {
  // Levels of 0 and below cost 50, the same as level 3, so the price doesn't rise steadily over
  // the whole range.
  const int levelPrices[][2] = {{-2, 50}, {0, 50}, {1, 5},    {2, 25},  {3, 50},   {4, 77},
                                {5, 107}, {6, 141}, {7, 177}, {10, 310}};
  for (auto [level, price] : levelPrices) {
    CardSave c;
    c.lvlCard = level;
    EXPECT_EQ(c.GetPrice_lvlCard(), price) << "level " << level;
  }
  const int addOnPrices[][2] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 7}, {6, 9}, {10, 18}};
  for (auto [level, price] : addOnPrices) EXPECT_EQ(CardSave::GetPrice_dop_lvl(level), price) << "add-on " << level;
  // Add-on levels 4, 0 and 6 should give 5, 0 and 9 by the table above, which shows that each
  // getter reads its own field.
  CardSave c{TypeCard::Tower, 1, 0, 4, 0, 6};
  EXPECT_EQ(c.GetPrice_dop_lvl_1(), 5);
  EXPECT_EQ(c.GetPrice_dop_lvl_2(), 0);
  EXPECT_EQ(c.GetPrice_dop_lvl_3(), 9);

  // Levels no play reaches (a damaged or edited record) price as the smallest integer, at once.
  c.lvlCard = std::numeric_limits<int>::max();
  EXPECT_EQ(c.GetPrice_lvlCard(), std::numeric_limits<int>::min());
  EXPECT_EQ(CardSave::GetPrice_dop_lvl(std::numeric_limits<int>::max()), std::numeric_limits<int>::min());
}
