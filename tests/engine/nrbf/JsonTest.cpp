// JSON copies of records: how the editor tables' starting records are cloned.
#include <gtest/gtest.h>

#include "SaveRecords.h"

using namespace engine;
using namespace engine::nrbf;
using namespace nrbf_test;

TEST(RecordJson, CopiesAreEqualAndShareNothing) {
  ChestPlaceSave chest{2, true, 3, StatusChest::needOpen, 638412345678901234};
  EXPECT_EQ(ChestShape().Clone(chest), chest);
  EXPECT_EQ(ChestShape().ToJson(chest)["have_statusChest"], 3) << "enums are copied as their number";
  // The number is past 2^53, so it would lose its last digits if the JSON carried it as a double;
  // it has to stay a 64-bit integer.
  EXPECT_EQ(ChestShape().ToJson(chest)["have_timeStartOpen"], 638412345678901234LL);

  LiderSave begin{false, 1, "Грифон", 50};
  LiderSave copy = LiderShape().Clone(begin);
  copy.nameUser += "!";
  EXPECT_EQ(begin.nameUser, "Грифон");

  ST st{std::string("Kestrel"), -2};
  EXPECT_EQ(StShape().Clone(st), st);
  // 1 << 40 does not fit in 32 bits, so a copy that narrowed it would no longer equal the
  // original.
  for (Boxed b : {Boxed{}, Boxed{int32_t{-7}}, Boxed{true}, Boxed{1.5f}, Boxed{int64_t{1} << 40}}) {
    ST s{b, 1};
    EXPECT_EQ(StShape().Clone(s), s) << StShape().ToJson(s).dump();
  }
}

TEST(RecordJson, MissingMembersKeepDefaultsAndMistypedOnesAreReported) {
  DataReport report;
  // 4294967296 is 2^32, which cut to 32 bits would be 0; the default of 1 expected below shows it
  // was refused and not wrapped.
  CardSave c = CardShape().FromJson(nlohmann::json::parse(R"({"typeCard": 11, "lvlCard": "three",
                                                              "upgradePoints": 5, "dop_lvl_Hp": 4294967296})"),
                                    &report, "cards.json");
  EXPECT_EQ(c.typeCard, TypeCard::Tower);
  EXPECT_EQ(c.lvlCard, 1);
  EXPECT_EQ(c.upgradePoints, 5);
  EXPECT_EQ(c.dop_lvl_Gold, 1);
  EXPECT_EQ(c.dop_lvl_Hp, 1) << "a number past 32 bits keeps the default";
  // Two problems, not four: dop_lvl_Gold and dop_lvl_Attack are absent from the text, and a
  // missing member is not reported.
  ASSERT_EQ(report.Problems().size(), 2u);
  EXPECT_NE(report.Problems()[0].find("cards.json: CardSave.lvlCard"), std::string::npos);
  EXPECT_NE(report.Problems()[1].find("CardSave.dop_lvl_Hp"), std::string::npos);
}
