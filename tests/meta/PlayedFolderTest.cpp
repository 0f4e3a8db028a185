// A played folder's saves through the boot and the menu, as the next start meets them: a stored
// field out of its range, one flipped bit in the settings file, and a data version that really
// differs.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "MenuWorld.h"
#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/Log.h"
#include "engine/nrbf/Records.h"
#include "framework/saves/RecordFile.h"
#include "meta/cards/M_base_ButUp.h"
#include "meta/cards/M_base_cardOne.h"
#include "meta/ladder/DataLigaMM.h"
#include "meta/ladder/M_Arena.h"
#include "meta/ladder/M_ArenaMM.h"
#include "support/MemoryFiles.h"

using namespace zonehold;
using K = DataMainPeremen;
using meta_test::MenuWorld;
using testing_support::MemoryFiles;

namespace {

const std::string kFolder = "/memory/zonehold";

std::string Text(const engine::Handle<engine::Label>& h) { return h.Get() ? h.Get()->Text() : "<none>"; }

// Progress in every store of the menu, each saved twice (so each has an old copy): cups and wins
// in arena 1 (30, then 60 cups), the main data's cups, a chest in place 0, a bought gold add-on.
void PutPlayedFolder(MemoryFiles& fs) {
  MenuWorld w(fs, kFolder);
  for (const char* tour : {"M_Tutorial_1", "M_Tutorial_2", "M_Tutorial_3", "M_Tutorial_4"})
    w.folder.settings.SetInt(tour, 1);
  w.BootToMenu();
  for (int cups : {30, 60}) {
    w.store().SetDataMain(K::Meta_CupCurent, int32_t{cups}, false);
    w.store().SetDataMain(K::Meta_CupOnlyPlus, int32_t{cups}, true);
    ArenaSave& arena = *w.Find<DataArenaMM>().Get_ArenaSave(1);
    arena.countCurrentCup = cups;
    arena.countWin = cups / 30;
    w.Find<DataArenaMM>().Save_ArenaSave();
    w.Find<CardSaver>().Get_Save(TypeCard::Sklad).dop_lvl_Gold = 1 + cups / 30;
    w.Find<CardSaver>().Save();
  }
  ChestPlaceSave& place = *w.Find<DataChestMM>().Get_ChestPlaceSave(0);
  place.AddChest(2);
  w.Find<DataChestMM>().Save_ChestSave(false);
}

// The file at `name` of the folder rewritten with `change` made to its records.
template <class R>
void Rewrite(MemoryFiles& fs, const std::string& name, const std::function<void(std::vector<R>&)>& change) {
  std::vector<R> list = *RecordListCodec<R>().read(*fs.Bytes(kFolder + "/" + name));
  change(list);
  fs.Put(kFolder + "/" + name, engine::nrbf::WriteList(R::Shape(), list));
}

}  // namespace

// The arena card and the base card show what loads: a copy with a field outside its range gives way
// to the older copy, with a warning naming the file and the field, and nothing draws the absurd value.
TEST(PlayedFolder, AFieldOutOfRangeGivesWayToTheOlderCopyInTheMenu) {
  MemoryFiles fs;
  PutPlayedFolder(fs);
  Rewrite<ArenaSave>(fs, "ArenaSave.bin", [](auto& l) { l.at(0).countCurrentCup = 134217778; });
  Rewrite<CardSave>(fs, "CardSave.bin", [](auto& l) {
    for (CardSave& c : l)
      if (c.typeCard == TypeCard::Sklad) c.dop_lvl_Gold = 1073741825;
  });
  engine::LogCapture log;
  MenuWorld w(fs, kFolder);
  w.BootToMenu();
  EXPECT_TRUE(log.Contains(kFolder + "/ArenaSave.bin skipped: it is damaged", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("countCurrentCup 134217778", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains(kFolder + "/CardSave.bin skipped: it is damaged", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("dop_lvl_Gold 1073741825", engine::LogLevel::Warning));

  M_Arena& arena = w.Find<M_ArenaMM>().Get_MArena(0);
  EXPECT_EQ(Text(arena.txt_Text_cup), "30 / 300") << "the older copy's cups";
  auto& card = w.Find<M_base_cardOne>();
  card.UpdateAll();
  EXPECT_EQ(Text(card.butUp_gold.Get()->txt_lvl), "lvl 2") << "the older copy's add-on";
  EXPECT_EQ(Text(card.butUp_gold.Get()->txt_value), "12.12");
}

// The highest add-on levels hammers can buy draw without an undefined number, and buy no more.
TEST(PlayedFolder, TheBaseCardDrawsAndRefusesBeyondTheHighestLevels) {
  MenuWorld w;
  w.BootToMenu();
  CardSave& s = w.Find<CardSaver>().Get_Save(TypeCard::Sklad);
  s.dop_lvl_Gold = CardSave::kMaxDopLvl;
  s.dop_lvl_Hp = CardSave::kMaxDopLvl;
  EXPECT_EQ(s.Fault(), "") << "the highest levels are in range";
  auto& card = w.Find<M_base_cardOne>();
  w.store().SetDataMain(K::Meta_hamer, std::numeric_limits<int32_t>::max(), false);  // the notice redraws
  EXPECT_NE(Text(card.butUp_gold.Get()->txt_value), "");
  EXPECT_NE(Text(card.butUp_HP.Get()->txt_value), "");
  card.Click_gold();
  card.Click_hp();
  EXPECT_EQ(s.dop_lvl_Gold, CardSave::kMaxDopLvl);
  EXPECT_EQ(s.dop_lvl_Hp, CardSave::kMaxDopLvl);
  EXPECT_EQ(w.store().Get<int32_t>(K::Meta_hamer), std::numeric_limits<int32_t>::max());
}

// One flipped bit in the settings file's version key, its name or its value: the file's check
// fails, its copy is read with a warning naming the file, and every store keeps its progress.
TEST(PlayedFolder, AFlippedBitInTheSettingsVersionGivesWayToItsCopy) {
  struct Case {
    const char* what;
    const char* near;  // the flipped byte: the first of this text in the file, plus `at`
    size_t at;
    uint8_t bit;
  };
  const Case cases[] = {
      {"in the key's name", "VERSION_DATA_MAIN", 3, 0x01},
      {"in the value (65 reads 64)", "\"int\": 65", 8, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles fs;
    PutPlayedFolder(fs);
    const std::string path = kFolder + "/settings.json";
    std::vector<uint8_t> b = *fs.Bytes(path);
    std::string text(b.begin(), b.end());
    size_t at = text.find(c.near, text.find("VERSION_DATA_MAIN"));
    ASSERT_NE(at, std::string::npos);
    b[at + c.at] ^= c.bit;
    fs.Put(path, b);

    engine::LogCapture log;
    MenuWorld w(fs, kFolder);
    w.BootToMenu();
    EXPECT_TRUE(log.Contains("Settings " + path + ": its check does not match", engine::LogLevel::Warning));
    EXPECT_FALSE(log.Contains("moved aside", engine::LogLevel::Warning));
    EXPECT_EQ(w.store().Get<int32_t>(K::Meta_CupCurent), 60);
    EXPECT_EQ(w.Find<DataArenaMM>().Get_ArenaSave(1)->countCurrentCup, 60);
    EXPECT_EQ(w.Find<DataArenaMM>().Get_ArenaSave(1)->countWin, 2);
    EXPECT_TRUE(w.Find<DataChestMM>().Get_ChestPlaceSave(0)->isHaveChest);
    EXPECT_EQ(w.Find<CardSaver>().Get_Save(TypeCard::Sklad).dop_lvl_Gold, 3);
    EXPECT_EQ(w.folder.settings.GetInt("M_Tutorial_4"), 1) << "the other keys come with the copy";
  }
}

// A data version that really differs resets every store, those of the menu too (they start after
// the boot scene has written the current version): each moves its copies aside under the old
// version's tag, and none keeps the old progress.
TEST(PlayedFolder, AnotherDataVersionStartsEveryStoreAfreshTogether) {
  MemoryFiles fs;
  PutPlayedFolder(fs);
  {
    engine::SettingsStore settings(kFolder + "/settings.json", fs);
    settings.SetInt(kDataVersionKey, 64);
  }
  {
    MenuWorld w(fs, kFolder);
    w.BootToMenu();
    EXPECT_EQ(w.store().Get<int32_t>(K::Meta_CupCurent), 0);
    EXPECT_EQ(w.Find<DataArenaMM>().Get_ArenaSave(1)->countCurrentCup, 0);
    EXPECT_FALSE(w.Find<DataChestMM>().Get_ChestPlaceSave(0)->isHaveChest);
    EXPECT_EQ(w.Find<CardSaver>().Get_Save(TypeCard::Sklad).dop_lvl_Gold, 1);
    for (const char* store : {"DataMain", "ArenaSave", "ChestPlaceSave", "CardSave", "LiderSave"})
      EXPECT_TRUE(fs.Has(kFolder + "/" + store + ".v64.bin")) << store << ": its copy is kept under the old version";
    w.Find<DataArenaMM>().Get_ArenaSave(1)->countCurrentCup = 30;
    w.Find<DataArenaMM>().Save_ArenaSave();
  }
  // The next start reads what this one saved.
  MenuWorld next(fs, kFolder);
  next.BootToMenu();
  EXPECT_EQ(next.Find<DataArenaMM>().Get_ArenaSave(1)->countCurrentCup, 30);
  EXPECT_FALSE(fs.Has(kFolder + "/ArenaSave.v64.2.bin")) << "nothing is moved aside twice";
}
