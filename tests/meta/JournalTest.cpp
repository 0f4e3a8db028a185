// The journal of changes that write several stores: a change whose save fails, then more play, then
// a stop, loses nothing and grants nothing twice; an exception inside a change leaves nothing of
// it; a note an older build left is still completed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/records/CardSaver.h"
#include "battle/records/ChestOpening.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/DataMainManager.h"
#include "framework/saves/Journal.h"
#include "framework/saves/SaveOrWarn.h"
#include "meta/cards/CardPurchase.h"
#include "support/CutSweep.h"
#include "support/LoggedErrors.h"
#include "support/MemoryFiles.h"

using namespace zonehold;
using testing_support::MemoryFiles;
using Cut = MemoryFiles::Cut;
using K = DataMainPeremen;

namespace {

const std::string kFolder = "/data";
// The file model, where the writes of one store's files can be made to fail.
struct Disk final : engine::FileSystem {
  MemoryFiles mem;
  std::string blocked;  // a store's base name: every write of its files fails
  bool storesBlocked = false;  // every write of every store's files fails (the settings' work)

  std::optional<engine::FileStamp> Stat(const std::string& path) override { return mem.Stat(path); }
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, size_t maxBytes, std::string* why) override {
    return mem.ReadAll(path, maxBytes, why);
  }
  bool Write(const std::string& path, std::span<const uint8_t> bytes, bool sync) override {
    if (!blocked.empty() && path.find("/" + blocked) != std::string::npos) return false;
    if (storesBlocked && path.ends_with(".bin")) return false;
    return mem.Write(path, bytes, sync);
  }
  bool Move(const std::string& from, const std::string& to) override { return mem.Move(from, to); }
  bool Delete(const std::string& path) override { return mem.Delete(path); }
  bool SyncFolder(const std::string& folder) override { return mem.SyncFolder(folder); }
  bool MakeFolders(const std::string& folder) override { return mem.MakeFolders(folder); }
};

engine::EditorData& GameData() {
  static engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  return data;
}

struct Stores {
  engine::SettingsStore settings;
  engine::Container c;
  DataMainManager main;
  CardSaver cards;
  DataChestMM chests;

  explicit Stores(Disk& fs) : settings(kFolder + "/settings.json", fs) {
    c.Bind(settings);
    main.InstallBindings(c);
    cards.xxxTableS = CardSaver::LoadTables(GameData());
    cards.InstallBindings(c);
    cards.Init(settings);
    chests.chestTableS = DataChestMM::LoadTables(GameData());
    chests.InstallBindings(c);
    chests.OnCreate();
  }
  int Points() { return cards.Get_Save(TypeCard::Barrack).upgradePoints; }
  int Gems() { return main.Get<int32_t>(K::Meta_Gem); }
  int Keys() { return main.Get<int32_t>(K::Meta_key); }
  bool Chest(int place) { return chests.Get_ChestPlaceSave(place)->isHaveChest; }
};

// Each opening: 1 key, 5 gems, 3 points of the barracks card.
ChestOpening OpeningOf(int place) { return {place, 1, 5, 0, {{TypeCard::Barrack, 3}}}; }

// 5 keys, 7 gems, 1 point; closed chests in places 1 and 2.
void PutStart(Disk& fs) {
  engine::SettingsStore settings(kFolder + "/settings.json", fs);
  WriteDataVersion(settings);
  Stores s(fs);
  s.main.SetDataMain(K::Meta_key, int32_t{5}, false);
  s.main.SetDataMain(K::Meta_Gem, int32_t{7}, true);
  for (CardSave& r : s.cards.Get_list_Save()) r.upgradePoints = 1;
  s.cards.Save();
  s.chests.Get_ChestPlaceSave(1)->AddChest(2);
  s.chests.Get_ChestPlaceSave(2)->AddChest(2);
  s.chests.Save_ChestSave(false);
}

// "first", "both", or what is mixed.
std::string StateOf(Stores& s) {
  if (s.Keys() == 4 && s.Gems() == 12 && s.Points() == 4 && !s.Chest(1) && s.Chest(2)) return "first";
  if (s.Keys() == 3 && s.Gems() == 17 && s.Points() == 7 && !s.Chest(1) && !s.Chest(2)) return "both";
  return engine::Format("mixed: keys {} gems {} points {} chests {} {}", s.Keys(), s.Gems(), s.Points(), s.Chest(1),
                        s.Chest(2));
}

// Opens place 1 while every card save fails; then the disk works again.
void OpenFirstWithFailingCards(Disk& fs, Stores& s) {
  fs.blocked = "CardSave";
  CommitChestOpening(OpeningOf(1), s.settings, s.main, &s.cards, &s.chests);
  fs.blocked.clear();
  ASSERT_EQ(Journal::Standing(s.settings).size(), 1u) << "the opening's entry stands while its cards are not saved";
}

}  // namespace

TEST(Journal, ASecondOpeningCutAnywhereKeepsTheFirstWhoseCardSaveFailed) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  int64_t operations = 0;
  {
    Disk dry;
    PutStart(dry);
    Stores s(dry);
    OpenFirstWithFailingCards(dry, s);
    dry.mem.Arm(0, Cut::None);
    CommitChestOpening(OpeningOf(2), s.settings, s.main, &s.cards, &s.chests);
    operations = dry.mem.Operations();
    EXPECT_TRUE(Journal::Standing(s.settings).empty()) << "the second change writes the first through";
    Stores next(dry);
    ASSERT_EQ(StateOf(next), "both");
  }
  for (Cut cut : {Cut::Stop, Cut::PowerLoss, Cut::Fail})
    for (int64_t n = 1; n <= operations; ++n) {
      SCOPED_TRACE(engine::Format("cut {} at operation {}", static_cast<int>(cut), n));
      Disk fs;
      PutStart(fs);
      {
        Stores s(fs);
        OpenFirstWithFailingCards(fs, s);
        fs.mem.Arm(n, cut);
        try {
          CommitChestOpening(OpeningOf(2), s.settings, s.main, &s.cards, &s.chests);
        } catch (const MemoryFiles::Stopped&) {
        }
        if (cut == Cut::PowerLoss && fs.mem.Dead()) fs.mem.LosePower();
        fs.mem.Arm(0, Cut::None);
      }
      std::string first;
      {
        Stores next(fs);
        first = StateOf(next);
        EXPECT_TRUE(first == "first" || first == "both") << first;
      }
      Stores again(fs);
      EXPECT_EQ(StateOf(again), first) << "and that state is kept";
      EXPECT_TRUE(Journal::Standing(again.settings).empty());
      if (HasFailure()) return;
    }
}

TEST(Journal, AStandingOpeningIsNotGrantedAgainOnceAnUpgradeBringsItsPointsBack) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  Disk fs;
  PutStart(fs);
  {
    Stores s(fs);
    fs.blocked = "CardSave";
    CommitChestOpening(OpeningOf(1), s.settings, s.main, &s.cards, &s.chests);
    // An upgrade whose price takes the card back to the opening's "before" (1 point), paid in gems,
    // its card save failing too; then the game stops.
    CardSave after = s.cards.Get_Save(TypeCard::Barrack);
    after.upgradePoints = 1;
    ++after.lvlCard;
    CommitCardPurchase({after, K::Meta_Gem, 2}, s.settings, s.main, s.cards);
  }
  fs.blocked.clear();
  Stores next(fs);
  EXPECT_EQ(next.Points(), 1) << "the chest's points are not granted a second time";
  EXPECT_EQ(next.Gems(), 10) << "7 + 5 from the chest - 2 for the upgrade";
  EXPECT_EQ(next.Keys(), 4);
  EXPECT_FALSE(next.Chest(1));
  EXPECT_TRUE(Journal::Standing(next.settings).empty());
}

TEST(Journal, AnExceptionInsideAChangePutsMemoryBackAndLeavesNoEntry) {
  testing_support::ExpectLoggedError failed("The test change failed");
  Disk fs;
  PutStart(fs);
  {
    Stores s(fs);
    std::vector<JournalStore> writes{*s.main.Journaled(), s.cards.Journaled()};
    bool done = Journal(s.settings, writes).Change("test change", writes, [&] {
      s.main.PlusDataMain(K::Meta_Gem, int32_t{100}, false);
      s.cards.Get_Save(TypeCard::Barrack).upgradePoints += 50;
      throw std::runtime_error("a fault halfway");
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(s.Gems(), 7) << "memory is back to before the change";
    EXPECT_EQ(s.Points(), 1);
    EXPECT_TRUE(Journal::Standing(s.settings).empty());
  }
  Stores next(fs);
  EXPECT_EQ(next.Gems(), 7);
  EXPECT_EQ(next.Points(), 1);
}

TEST(Journal, AnEntryWaitsForTheOlderOnesAndTheNextStartCompletesThemAll) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  Disk fs;
  PutStart(fs);
  int towerLevel = 0;
  {
    Stores s(fs);
    fs.blocked = "ChestPlaceSave";
    CommitChestOpening(OpeningOf(1), s.settings, s.main, &s.cards, &s.chests);
    // A purchase whose saves all land: its entry stays (empty) behind the older one.
    CardSave tower = s.cards.Get_Save(TypeCard::Tower);
    towerLevel = ++tower.lvlCard;
    CommitCardPurchase({tower, K::Meta_Gem, 3}, s.settings, s.main, s.cards);
    EXPECT_EQ(Journal::Standing(s.settings).size(), 2u);
  }
  fs.blocked.clear();
  Stores next(fs);
  EXPECT_EQ(StateOf(next), "mixed: keys 4 gems 9 points 4 chests 0 1") << "the opening and the purchase";
  EXPECT_EQ(next.cards.Get_Save(TypeCard::Tower).lvlCard, towerLevel);
  EXPECT_TRUE(Journal::Standing(next.settings).empty()) << "the start completes both, oldest first";
}

TEST(Journal, AChestOpeningNoteOfAnOlderBuildIsStillCompleted) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  Disk fs;
  PutStart(fs);
  {
    // What the older build left: its note, and the main data saved; the card and the place not.
    Stores s(fs);
    const ChestPlaceSave& p = *s.chests.Get_ChestPlaceSave(1);
    nlohmann::json place =
        nlohmann::json::array({p.isHaveChest, p.have_lvlChest, static_cast<int32_t>(p.have_statusChest), p.have_timeStartOpen});
    nlohmann::json note = {
        {"main", {{static_cast<int>(K::Meta_key), 5, 4}, {static_cast<int>(K::Meta_Gem), 7, 12}}},
        {"cards", {{static_cast<int>(TypeCard::Barrack), 1, 4}}},
        {"place", 1},
        {"placeBefore", place}};
    s.settings.SetString(kChestOpeningKey, note.dump());
    s.main.SetDataMain(K::Meta_key, int32_t{4}, false);
    s.main.SetDataMain(K::Meta_Gem, int32_t{12}, true);
  }
  Stores next(fs);
  EXPECT_EQ(StateOf(next), "first");
  EXPECT_FALSE(next.settings.HasKey(kChestOpeningKey));
}

// A settling is whole only when every save made while it is under way was written: a chest opened
// inside it whose save fails hands the failure up to the settling, and a save that plays on (a
// store's own save on a failing disk) keeps the settling from ending as saved. Put back, the
// stores read as before it, at once and at the next start.
TEST(Journal, ASaveThatFailsInsideASettlingKeepsItFromEndingAsSaved) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  Disk fs;
  PutStart(fs);
  auto unchanged = [](Stores& s) {
    EXPECT_EQ(s.Keys(), 5);
    EXPECT_EQ(s.Gems(), 7);
    EXPECT_EQ(s.Points(), 1);
    EXPECT_TRUE(s.Chest(1));
  };
  for (bool playsOn : {false, true}) {
    SCOPED_TRACE(playsOn ? "a save that plays on" : "a chest opened inside it");
    Stores s(fs);
    std::vector<JournalStore> writes{*s.main.Journaled(), s.cards.Journaled(), s.chests.Journaled()};
    Journal journal(s.settings, writes);
    const std::string key = journal.BeginSettling(writes);
    fs.blocked = "DataMain";
    if (playsOn) {
      s.main.PlusDataMain(K::Meta_Gem, int32_t{50}, false);
      EXPECT_FALSE(SaveOrWarn(s.main));
    } else {
      EXPECT_THROW(CommitChestOpening(OpeningOf(1), s.settings, s.main, &s.cards, &s.chests), SaveError)
          << "the opening's failed save is the settling's";
    }
    fs.blocked.clear();
    s.cards.Get_Save(TypeCard::Barrack).upgradePoints += 9;
    s.cards.Save();
    EXPECT_FALSE(journal.EndSettling(key)) << "not whole on disk";
    EXPECT_TRUE(journal.PutBack(key));
    unchanged(s);
  }
  Stores next(fs);
  unchanged(next);
  EXPECT_TRUE(Journal::Standing(next.settings).empty());
}

// A settling made again for the battle button plays on a failing disk: the failed save inside it
// goes no further, the settling is kept whole as memory holds it, and a later change saved after
// it is never put back by it, at once or at the next start.
TEST(Journal, ASettlingThatPlaysOnIsKeptWholeAndNeverPutBackPastALaterChange) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  Disk fs;
  PutStart(fs);
  {
    Stores s(fs);
    std::vector<JournalStore> writes{*s.main.Journaled(), s.cards.Journaled(), s.chests.Journaled()};
    Journal journal(s.settings, writes);
    const std::string key = journal.BeginSettling(writes, true);
    fs.blocked = "CardSave";
    EXPECT_NO_THROW(CommitChestOpening(OpeningOf(1), s.settings, s.main, &s.cards, &s.chests));
    EXPECT_FALSE(journal.EndSettling(key)) << "not whole on disk";
    EXPECT_FALSE(journal.KeepSettled(key)) << "the cards still cannot be saved";
    EXPECT_EQ(StateOf(s), "first") << "kept as memory holds it";
    EXPECT_FALSE(Journal::SettlingUnderWay(s.settings));
    s.main.PlusDataMain(K::Meta_Gem, int32_t{100}, true);  // (a later change, saved)
    fs.blocked.clear();
  }
  Stores next(fs);
  EXPECT_EQ(next.Keys(), 4);
  EXPECT_EQ(next.Gems(), 112) << "the later change stands";
  EXPECT_EQ(next.Points(), 4) << "the settling's card points, once";
  EXPECT_FALSE(next.Chest(1));
  EXPECT_TRUE(next.Chest(2));
  EXPECT_TRUE(Journal::Standing(next.settings).empty());
}

namespace {

std::string Hex(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) out += {kDigits[b >> 4], kDigits[b & 15]};
  return out;
}

// A part of a standing entry as a settings file edited past its check, or written by another
// build, could hold it.
struct BadPart {
  const char* name;
  const char* store;
  // The part, from the stores holding the opening in memory.
  std::function<std::string(Stores&)> part;
  bool decodes;
  const char* state;  // what the next start holds
};

}  // namespace

// An opening whose every store save failed leaves its entry with the three stores' parts; a start
// then finds one of them unreadable or damaged. A damaged one is taken as a damaged copy that has
// to serve is, so the change is whole; one that does not read leaves its store with its stored
// copy (as an unreadable file would), kept aside, while the other stores take their parts whatever
// the order they load in. Told once as damage; the next start finds nothing more.
TEST(Journal, AStartThatFindsAPartUnreadableKeepsItAsideAndTheOtherStoresTakeTheirs) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const std::vector<BadPart> cases = {
      {"main data that does not read (the first store to load)", "DataMain", [](Stores&) { return "00ff00ff"; },
       false, "mixed: keys 5 gems 7 points 4 chests 0 1"},
      {"chest places that do not read (the last)", "ChestPlaceSave", [](Stores&) { return "0102"; }, false,
       "mixed: keys 4 gems 12 points 4 chests 1 1"},
      {"chest places with an empty place of a wrong level", "ChestPlaceSave",
       [](Stores& s) {
         s.chests.Get_ChestPlaceSave(3)->have_lvlChest = 99;
         return Hex(s.chests.Journaled().take());
       },
       true, "first"},
  };
  for (const BadPart& c : cases) {
    SCOPED_TRACE(c.name);
    Disk fs;
    PutStart(fs);
    std::string key;
    {
      Stores s(fs);
      fs.storesBlocked = true;
      CommitChestOpening(OpeningOf(1), s.settings, s.main, &s.cards, &s.chests);
      fs.storesBlocked = false;
      ASSERT_EQ(Journal::Standing(s.settings).size(), 1u);
      key = Journal::Standing(s.settings).front();
      nlohmann::json entry = nlohmann::json::parse(s.settings.GetString(key));
      ASSERT_EQ(entry.at("parts").size(), 3u) << entry.dump();
      entry["parts"][c.store] = c.part(s);
      s.settings.SetString(key, entry.dump());
    }
    int damage = 0;
    {
      engine::LogCapture log;
      Stores next(fs);
      EXPECT_EQ(StateOf(next), c.state);
      EXPECT_TRUE(Journal::Standing(next.settings).empty());
      EXPECT_EQ(next.settings.HasKey(kJournalKeptAsidePrefix + std::string(c.store)), !c.decodes)
          << "what does not read is kept";
      for (const engine::LogLine& l : log.Lines()) {
        if (!testing_support::IsDamageWarning(l)) continue;
        ++damage;
        EXPECT_NE(l.text.find(c.store), std::string::npos) << l.text;
      }
    }
    EXPECT_EQ(damage, 1) << "told once, as damage";
    engine::LogCapture log;
    Stores again(fs);
    EXPECT_EQ(StateOf(again), c.state) << "and that state is kept";
    for (const engine::LogLine& l : log.Lines()) EXPECT_FALSE(testing_support::IsDamageWarning(l)) << l.text;
  }
}
