// A chest opening cut at every file operation, in turn: the operation fails (and play goes on),
// or the program stops there, or the power goes there. The next start shows one of two whole
// states: the chest unopened with its keys kept and nothing paid, or the keys spent, every reward
// paid and the place empty.
#include <gtest/gtest.h>

#include "support/LoggedErrors.h"

#include "battle/records/CardSaver.h"
#include "battle/records/ChestOpening.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/DataMainManager.h"
#include "framework/saves/Journal.h"
#include "support/MemoryFiles.h"

using namespace zonehold;
using testing_support::MemoryFiles;
using Cut = MemoryFiles::Cut;
using K = DataMainPeremen;

namespace {

const std::string kFolder = "/data";

engine::EditorData& GameData() {
  static engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  return data;
}

// The three stores of a start, as a scene starts them: the chest store last.
struct Stores {
  engine::SettingsStore settings;
  engine::Container c;
  DataMainManager main;
  CardSaver cards;
  DataChestMM chests;

  explicit Stores(MemoryFiles& fs) : settings(kFolder + "/settings.json", fs) {
    c.Bind(settings);
    main.InstallBindings(c);
    cards.xxxTableS = CardSaver::LoadTables(GameData());
    cards.InstallBindings(c);
    cards.Init(settings);
    chests.chestTableS = DataChestMM::LoadTables(GameData());
    chests.InstallBindings(c);
    chests.OnCreate();
  }
  int Points(TypeCard t) { return cards.Get_Save(t).upgradePoints; }
};

const ChestOpening kOpening = {1, 2, 5, 20, {{TypeCard::Barrack, 3}, {TypeCard::Beacon, 2}, {TypeCard::Tower, 4}}};

// The disk before the opening: 5 keys, 7 gems, 1 point on each card, a closed chest in place 1.
void PutStart(MemoryFiles& fs) {
  engine::SettingsStore settings(kFolder + "/settings.json", fs);
  WriteDataVersion(settings);
  Stores s(fs);
  s.main.SetDataMain(K::Meta_key, int32_t{5}, false);
  s.main.SetDataMain(K::Meta_Gem, int32_t{7}, true);
  for (CardSave& r : s.cards.Get_list_Save()) r.upgradePoints = 1;
  s.cards.Save();
  s.chests.Get_ChestPlaceSave(1)->AddChest(2);
  s.chests.Save_ChestSave(false);
}

// "unopened", "opened", or what is mixed.
std::string StateOf(Stores& s) {
  const bool unopened = s.main.Get<int32_t>(K::Meta_key) == 5 && s.main.Get<int32_t>(K::Meta_Gem) == 7 &&
                        s.main.Get<int32_t>(K::Meta_hamer) == 0 && s.Points(TypeCard::Barrack) == 1 &&
                        s.Points(TypeCard::Beacon) == 1 && s.Points(TypeCard::Tower) == 1 &&
                        s.chests.Get_ChestPlaceSave(1)->isHaveChest;
  const bool opened = s.main.Get<int32_t>(K::Meta_key) == 3 && s.main.Get<int32_t>(K::Meta_Gem) == 12 &&
                      s.main.Get<int32_t>(K::Meta_hamer) == 20 && s.Points(TypeCard::Barrack) == 4 &&
                      s.Points(TypeCard::Beacon) == 3 && s.Points(TypeCard::Tower) == 5 &&
                      !s.chests.Get_ChestPlaceSave(1)->isHaveChest;
  if (s.Points(TypeCard::Sklad) != 1) return "a fourth card was paid";
  if (unopened) return "unopened";
  if (opened) return "opened";
  return engine::Format("mixed: keys {} gems {} hammers {} points {} {} {} chest {}", s.main.Get<int32_t>(K::Meta_key),
                        s.main.Get<int32_t>(K::Meta_Gem), s.main.Get<int32_t>(K::Meta_hamer), s.Points(TypeCard::Barrack),
                        s.Points(TypeCard::Beacon), s.Points(TypeCard::Tower), s.chests.Get_ChestPlaceSave(1)->isHaveChest);
}

// Opens the chest with the cut armed at operation `n`; the operations the opening made.
int64_t Open(MemoryFiles& fs, int64_t n, Cut cut) {
  Stores s(fs);
  fs.Arm(n, cut);
  try {
    CommitChestOpening(kOpening, s.settings, s.main, &s.cards, &s.chests);
  } catch (const MemoryFiles::Stopped&) {
  } catch (const SaveError&) {
  }
  int64_t ops = fs.Operations();
  fs.Arm(0, Cut::None);
  return ops;
}

}  // namespace

TEST(ChestOpening, EveryCutLeavesTheChestUnopenedOrWhollyOpened) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  MemoryFiles dry;
  PutStart(dry);
  const int64_t operations = Open(dry, 0, Cut::None);
  {
    Stores s(dry);
    ASSERT_EQ(StateOf(s), "opened");
    EXPECT_FALSE(s.settings.HasKey(kChestOpeningKey)) << "the note goes once the saves are written";
  }
  ASSERT_GT(operations, 12) << "a note, three saves and the note's removal";
  // A cut write of the settings file is a warning as it happens; the next start is what counts.
  std::map<std::string, int> seen;
  for (Cut cut : {Cut::Fail, Cut::Stop, Cut::PowerLoss}) {
    for (int64_t n = 1; n <= operations; ++n) {
      SCOPED_TRACE(engine::Format("cut {} at operation {}", static_cast<int>(cut), n));
      MemoryFiles fs;
      PutStart(fs);
      Open(fs, n, cut);
      std::string first;
      {
        Stores next(fs);
        first = StateOf(next);
        EXPECT_TRUE(first == "unopened" || first == "opened") << first;
        EXPECT_FALSE(next.settings.HasKey(kChestOpeningKey)) << "the next start completes the opening";
      }
      Stores after(fs);
      EXPECT_EQ(StateOf(after), first) << "and that state is kept";
      ++seen[first];
      if (HasFailure()) return;  // the first broken cut tells enough
    }
  }
  EXPECT_GT(seen["unopened"], 0);
  EXPECT_GT(seen["opened"], 0);
}

TEST(ChestOpening, ANoteThatDoesNotParseIsDroppedAndChangesNothing) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  MemoryFiles fs;
  PutStart(fs);
  {
    engine::SettingsStore settings(kFolder + "/settings.json", fs);
    settings.SetString(kChestOpeningKey, "{\"main\": [[109, 5");
  }
  engine::LogCapture log;
  Stores s(fs);
  EXPECT_EQ(StateOf(s), "unopened");
  EXPECT_FALSE(s.settings.HasKey(kChestOpeningKey));
  EXPECT_TRUE(log.Contains("cannot be read", engine::LogLevel::Warning));
}

// An opening inside a settling under way is the settling's: no entry of its own, and a start
// that finds the settling's entry puts the opening back with the rest.
TEST(ChestOpening, AnOpeningInsideASettlingUnderWayGoesBackWithIt) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  MemoryFiles fs;
  PutStart(fs);
  {
    Stores s(fs);
    std::vector<JournalStore> writes{*s.main.Journaled(), s.cards.Journaled(), s.chests.Journaled()};
    Journal(s.settings, writes).BeginSettling(writes);
    CommitChestOpening(kOpening, s.settings, s.main, &s.cards, &s.chests);
    EXPECT_EQ(StateOf(s), "opened");
    EXPECT_EQ(Journal::Standing(s.settings).size(), 1u) << "only the settling's entry";
  }
  Stores next(fs);
  EXPECT_EQ(StateOf(next), "unopened");
  EXPECT_TRUE(Journal::Standing(next.settings).empty());
}
