// Damaged save copies, store by store: which copy loads, what is kept aside, and what the next two
// saves leave on disk. A store never starts from its starting state while a readable copy exists,
// and no copy is lost unless a readable newer one exists.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/nrbf/Records.h"
#include "framework/saves/DataMainFile.h"
#include "framework/saves/DataMainManager.h"
#include "support/MemoryFiles.h"
#include "support/TestRuntime.h"

using namespace zonehold;
using testing_support::MemoryFiles;

namespace {

// One store as the table drives it: its value is one number of its records.
struct Live {
  virtual ~Live() = default;
  virtual int Value() = 0;
  virtual void SaveValue(int v) = 0;
};

struct StoreKind {
  const char* base;
  int starting;                                   // the value of the starting state
  const char* member;                             // a member name in its file
  const char* type;                               // its record type's name, length-prefixed
  const char* text;                               // a text in its file
  std::function<std::unique_ptr<Live>(engine::SettingsStore&)> start;
  std::function<std::optional<int>(std::span<const uint8_t>)> decode;
  std::function<std::vector<uint8_t>(std::span<const uint8_t>)> newer;  // the same state with a member more
};

// ---- The four stores ----

engine::EditorData& GameData() {
  static engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  return data;
}

struct MainLive : Live {
  engine::Container c;
  DataMainManager m;
  explicit MainLive(engine::SettingsStore& s) {
    c.Bind(s);
    m.InstallBindings(c);
  }
  int Value() override { return m.Get<int32_t>(DataMainPeremen::Meta_Gem); }
  void SaveValue(int v) override {
    m.SetDataMain(DataMainPeremen::Meta_namePL, std::string("Kestrel"), false);
    m.SetDataMain(DataMainPeremen::Meta_Gem, int32_t{v}, true);
  }
};

struct CardLive : Live {
  CardSaver saver;
  explicit CardLive(engine::SettingsStore& s) {
    saver.xxxTableS = CardSaver::LoadTables(GameData());
    saver.Init(s);
  }
  int Value() override { return saver.Get_list_Save().at(0).upgradePoints; }
  void SaveValue(int v) override {
    saver.Get_list_Save().at(0).upgradePoints = v;
    saver.Save();
  }
};

struct ArenaLive : Live {
  engine::Container c;
  DataArenaMM store;
  explicit ArenaLive(engine::SettingsStore& s) {
    c.Bind(s);
    store.arenaTableS = DataArenaMM::LoadTables(GameData());
    store.InstallBindings(c);
    store.OnCreate();
  }
  int Value() override { return store.Get_list_ArenaSave().at(0).countWin; }
  void SaveValue(int v) override {
    store.Get_list_ArenaSave().at(0).countWin = v;
    store.Save_ArenaSave();
  }
};

struct ChestLive : Live {
  engine::Container c;
  DataChestMM store;
  explicit ChestLive(engine::SettingsStore& s) {
    c.Bind(s);
    // The game's chest levels and more, so that each value the tests store is a level a chest has.
    store.chestTableS = DataChestMM::LoadTables(GameData());
    for (int level = 5; level <= 20; ++level) store.chestTableS.push_back({level, 60, "🎁", {1, 2}, {1, 2}, 1});
    store.InstallBindings(c);
    store.OnCreate();
  }
  int Value() override { return store.Get_list_ChestPlaceSave().at(0).have_lvlChest; }
  void SaveValue(int v) override {
    // A closed chest of level v: a place as the game leaves it (a level without a chest is damage).
    ChestPlaceSave& p = store.Get_list_ChestPlaceSave().at(0);
    p.Set_empty();
    p.AddChest(v);
    store.Save_ChestSave(false);
  }
};

template <class R, class F>
std::optional<int> DecodeList(std::span<const uint8_t> b, F value) {
  try {
    if (auto list = RecordListCodec<R>().read(b); list && !list->empty()) return value(list->front());
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// The record list again, written by a build whose record has one member more.
template <class R>
std::vector<uint8_t> NewerList(std::span<const uint8_t> b, int32_t R::*any) {
  auto shape = R::Shape();
  shape.Field("addedByANewerBuild", any);
  return engine::nrbf::WriteList(shape, *RecordListCodec<R>().read(b));
}

const std::vector<StoreKind>& Stores() {
  static const std::vector<StoreKind> kinds = {
      {"DataMain", 5, "KeyValuePairs", "\x12" "DataMainManager+ST", "Kestrel",
       [](engine::SettingsStore& s) { return std::make_unique<MainLive>(s); },
       [](std::span<const uint8_t> b) -> std::optional<int> {
         try {
           auto t = ReadDataMainFile(b);
           if (t && t->count(DataMainPeremen::Meta_Gem)) return std::get<int32_t>(t->at(DataMainPeremen::Meta_Gem).v);
         } catch (const std::exception&) {
         }
         return std::nullopt;
       },
       [](std::span<const uint8_t> b) {
         auto shape = engine::nrbf::RecordShape<DataMainStored>("DataMainManager+ST", true)
                          .Field("v", &DataMainStored::v)
                          .Field("s", &DataMainStored::s)
                          .Field("addedByANewerBuild", &DataMainStored::s);
         auto t = *ReadDataMainFile(b);
         std::vector<std::pair<DataMainPeremen, DataMainStored>> entries(t.begin(), t.end());
         return engine::nrbf::WriteDictionary<DataMainPeremen, DataMainStored>("DataMainPeremen", shape, entries);
       }},
      {"CardSave", 0, "upgradePoints", "\x08" "CardSave", "Culture=neutral",
       [](engine::SettingsStore& s) { return std::make_unique<CardLive>(s); },
       [](std::span<const uint8_t> b) { return DecodeList<CardSave>(b, [](const CardSave& r) { return r.upgradePoints; }); },
       [](std::span<const uint8_t> b) { return NewerList<CardSave>(b, &CardSave::lvlCard); }},
      {"ArenaSave", 0, "countWin", "\x09" "ArenaSave", "Culture=neutral",
       [](engine::SettingsStore& s) { return std::make_unique<ArenaLive>(s); },
       [](std::span<const uint8_t> b) { return DecodeList<ArenaSave>(b, [](const ArenaSave& r) { return r.countWin; }); },
       [](std::span<const uint8_t> b) { return NewerList<ArenaSave>(b, &ArenaSave::countWin); }},
      {"ChestPlaceSave", -1, "have_lvlChest", "\x0E" "ChestPlaceSave", "Culture=neutral",
       [](engine::SettingsStore& s) { return std::make_unique<ChestLive>(s); },
       [](std::span<const uint8_t> b) {
         return DecodeList<ChestPlaceSave>(b, [](const ChestPlaceSave& r) { return r.have_lvlChest; });
       },
       [](std::span<const uint8_t> b) { return NewerList<ChestPlaceSave>(b, &ChestPlaceSave::indexPlace); }},
  };
  return kinds;
}

// ---- Damage ----

enum class Damage { Truncated, Zeroed, MemberName, TypeName, Length, TextByte, ExtraMember, Folder, Pipe, NoPermission };
const char* DamageName(Damage d) {
  static const char* names[] = {"truncated", "zeroed", "a bit of a member name", "a bit of a type name",
                                "a length", "a text byte", "an extra member", "a folder", "a named pipe",
                                "no permission"};
  return names[static_cast<int>(d)];
}

size_t Last(std::span<const uint8_t> b, const std::string& needle) {
  std::string_view all(reinterpret_cast<const char*>(b.data()), b.size());
  size_t at = all.rfind(needle);
  if (at == std::string_view::npos) throw std::logic_error("no " + needle);
  return at;
}

// Puts a damaged copy of `good` at `path`.
void PutDamaged(MemoryFiles& fs, const std::string& path, const StoreKind& store, Damage d, std::vector<uint8_t> good) {
  std::vector<uint8_t> b = good;
  switch (d) {
    case Damage::Truncated: b.resize(b.size() * 2 / 3); break;
    case Damage::Zeroed: std::fill(b.begin(), b.end(), 0); break;
    case Damage::MemberName: b[Last(b, store.member) + 2] ^= 0x02; break;
    case Damage::TypeName: b[Last(b, store.type) + 3] ^= 0x01; break;
    case Damage::Length: b[Last(b, store.member) - 1] ^= 0x01; break;  // the name's length prefix
    case Damage::TextByte: b[Last(b, store.text) + 1] |= 0x80; break;
    case Damage::ExtraMember: b = store.newer(good); break;
    case Damage::Folder: fs.Put(path, {}, MemoryFiles::Kind::Folder); return;
    case Damage::Pipe: fs.Put(path, {}, MemoryFiles::Kind::Pipe); return;
    case Damage::NoPermission: fs.Put(path, b, MemoryFiles::Kind::File, false); return;
  }
  fs.Put(path, b);
}

// The bytes of the store's state with value `v`, as the store itself writes them.
std::vector<uint8_t> Good(const StoreKind& store, const std::string& folder, int v) {
  MemoryFiles scratch;
  engine::SettingsStore settings(folder + "/settings.json", scratch);
  WriteDataVersion(settings);
  store.start(settings)->SaveValue(v);
  return *scratch.Bytes(folder + "/" + store.base + ".bin");
}

// Which copies exist before the load. An unreadable new file beside a readable main one is kept
// aside too: it is newer than the main file, so nothing supersedes it.
struct Copies {
  const char* what;
  int main, fresh, old;  // 0: none; > 0: a good copy of that value; < 0: a damaged copy of -value
  int loads;             // the value that loads when the damage leaves a copy unreadable; 0: the starting state
};

const Copies kCopies[] = {
    {"main damaged, old good", -7, 0, 1, 1},
    {"main damaged, new and old good", -7, 2, 1, 2},
    {"only main, damaged", -7, 0, 0, 0},
    {"new damaged beside good main and old", 3, -8, 1, 3},
    {"main and new damaged, old good", -7, -8, 1, 1},
};

}  // namespace

TEST(SaveDamage, EachStoreLoadsTheNewestReadableCopyAndKeepsTheRestAside) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  testing_support::TempFolder dir;
  const Damage damages[] = {Damage::Truncated, Damage::Zeroed,      Damage::MemberName, Damage::TypeName,
                            Damage::Length,    Damage::TextByte,    Damage::ExtraMember, Damage::Folder,
                            Damage::Pipe,      Damage::NoPermission};
  int cases = 0;
  for (const StoreKind& store : Stores()) {
    const std::string main = dir.File(std::string(store.base) + ".bin");
    const std::string fresh = dir.File(std::string(store.base) + "_new.bin");
    const std::string old = dir.File(std::string(store.base) + "_old.bin");
    for (Damage damage : damages) {
      // Every damage leaves the copy unreadable: a text byte that is no longer UTF-8 too (the
      // player's name in the main data), as the runtime's formatter refuses it.
      for (const Copies& c : kCopies) {
        SCOPED_TRACE(std::string(store.base) + ", " + DamageName(damage) + ", " + c.what);
        ++cases;
        MemoryFiles fs;
        engine::SettingsStore settings(dir.File("settings.json"), fs);
        WriteDataVersion(settings);
        std::map<std::string, std::vector<uint8_t>> placed;  // damaged copies, as placed
        auto place = [&](const std::string& path, int v) {
          if (v > 0) fs.Put(path, Good(store, dir.path, v));
          if (v < 0) {
            PutDamaged(fs, path, store, damage, Good(store, dir.path, -v));
            if (auto b = fs.Bytes(path)) placed[path] = *b;
          }
        };
        place(main, c.main);
        place(fresh, c.fresh);
        place(old, c.old);

        const std::vector<std::string> before = fs.Names(dir.path);
        std::unique_ptr<Live> live = store.start(settings);
        EXPECT_EQ(fs.Names(dir.path), before) << "a load never writes";
        const bool mainReadable = c.main > 0;
        const int expected = c.loads ? c.loads : store.starting;
        ASSERT_EQ(live->Value(), expected);
        if (c.main > 0 || c.fresh > 0 || c.old > 0) {
          EXPECT_NE(live->Value(), store.starting);
        }

        // What is kept aside: each unreadable copy that no readable newer copy supersedes.
        std::vector<std::string> aside;
        if (!mainReadable) aside.push_back(std::string(store.base) + ".bad");
        if (c.fresh < 0) aside.push_back(std::string(store.base) + "_new.bad");
        auto expectDisk = [&](int mainValue, std::optional<int> oldValue, const char* when) {
          SCOPED_TRACE(when);
          std::vector<std::string> names = {"settings.json", "settings_old.json", std::string(store.base) + ".bin"};
          if (oldValue) names.push_back(std::string(store.base) + "_old.bin");
          names.insert(names.end(), aside.begin(), aside.end());
          std::sort(names.begin(), names.end());
          EXPECT_EQ(fs.Names(dir.path), names);
          EXPECT_EQ(store.decode(*fs.Bytes(main)), mainValue);
          if (oldValue && fs.Bytes(old)) {
            EXPECT_EQ(store.decode(*fs.Bytes(old)), *oldValue);
          }
          for (const std::string& name : aside) {
            std::string from = name.ends_with("_new.bad") ? fresh : main;
            if (placed.count(from)) {
              EXPECT_EQ(fs.Bytes(dir.File(name)), placed[from]) << name << " is the damaged copy";
            }
          }
        };
        // The first save keeps the copy that loaded as the old file.
        live->SaveValue(10);
        std::optional<int> loadedCopy;
        if (mainReadable || c.loads) loadedCopy = expected;
        expectDisk(10, loadedCopy, "after the first save");
        live->SaveValue(11);
        expectDisk(11, 10, "after the second save");
      }
    }
  }
  RecordProperty("cases", cases);
}

// The bytes of a record list with `change` made to its records.
template <class R>
std::function<void(std::vector<uint8_t>&)> Rewrite(std::function<void(std::vector<R>&)> change) {
  return [change](std::vector<uint8_t>& b) {
    std::vector<R> list = *RecordListCodec<R>().read(b);
    change(list);
    b = engine::nrbf::WriteList(R::Shape(), list);
  };
}

// The bytes of a store's record file with `change` made to its records under the check it carried:
// what one flipped bit in a record's number makes of the file.
template <class R>
std::function<void(std::vector<uint8_t>&)> ChangeUnderTheCheck(std::function<void(std::vector<R>&)> change) {
  return [change](std::vector<uint8_t>& b) {
    std::vector<R> list = *RecordListCodec<R>().read(b);
    change(list);
    std::vector<uint8_t> check(b.end() - engine::nrbf::kStreamCheckBytes, b.end());
    b = engine::nrbf::WriteList(R::Shape(), list);
    b.insert(b.end(), check.begin(), check.end());
  };
}

// The bytes of the main data table with `change` made to it.
std::function<void(std::vector<uint8_t>&)> RewriteMain(std::function<void(DataMainTable&)> change) {
  return [change](std::vector<uint8_t>& b) {
    DataMainTable t = *ReadDataMainFile(b);
    change(t);
    b = WriteDataMainFile(t);
  };
}

// A record the store cannot use (a card of kind 138, an arena without a row, a chest place 7), a
// field outside the range the game writes into it, or a record file whose check fails, damages its
// copy: the old copy loads instead, and a warning names the file and what is wrong. With no undamaged copy the damaged one serves
// repaired: the record alone dropped (the store's starting record stands in for it), the field
// brought into its range. A value the game does write is no damage.
TEST(SaveDamage, ARecordTheStoreCannotUseOrAFieldOutOfRangeMakesTheLoadTakeTheOldCopy) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  testing_support::TempFolder dir;
  struct Case {
    const char* base;
    std::function<void(std::vector<uint8_t>&)> damage;  // of a good file's bytes, whose value is 7
    const char* named;                                   // what the warning names
    int repaired = 7;                                    // the value the damaged copy serves alone
    bool damaged = true;
  };
  auto main = [](DataMainPeremen key, BoxedValue v) {
    return RewriteMain([key, v](DataMainTable& t) { t[key] = *DataMain::Accept(key, v); });
  };
  const Case cases[] = {
      {"CardSave", Rewrite<CardSave>([](auto& l) { l.at(1).typeCard = static_cast<TypeCard>(138); }), "kind 138"},
      {"ArenaSave", Rewrite<ArenaSave>([](auto& l) { l.at(1).numberArena = 99; }), "arena 99"},
      {"ChestPlaceSave", Rewrite<ChestPlaceSave>([](auto& l) { l.at(2).indexPlace = 7; }), "place index 7"},
      {"ChestPlaceSave", Rewrite<ChestPlaceSave>([](auto& l) { l.at(2) = {2, true, 1, static_cast<StatusChest>(9), 0}; }),
       "unknown status 9"},
      // Ranges of the fields. Arena 1 takes 300 cups; arenas 2 to 5 start closed.
      {"ArenaSave", Rewrite<ArenaSave>([](auto& l) { l.at(0).countCurrentCup = 134217778; }), "countCurrentCup 134217778"},
      {"ArenaSave", Rewrite<ArenaSave>([](auto& l) { l.at(0).countWin = -2147483646; }), "countWin -2147483646", 0},
      {"ArenaSave", Rewrite<ArenaSave>([](auto& l) { l.at(0).isOpen = false; }), "arena 1: closed"},
      {"ArenaSave", Rewrite<ArenaSave>([](auto& l) { l.at(4) = {5, false, true, 800, 0}; }), "arena 5: complete"},
      {"ArenaSave", Rewrite<ArenaSave>([](auto& l) { l.at(4).isOpen = true; }), "arena 5 is open"},
      {"ArenaSave", Rewrite<ArenaSave>([](auto& l) { l.at(1) = {2, true, true, 0, 0}; }), "countCurrentCup 0 lies outside 400"},
      {"ArenaSave", Rewrite<ArenaSave>([](auto& l) { l.at(1).isOpen = true; }), "", 7, false},
      {"ArenaSave", Rewrite<ArenaSave>([](auto& l) { l.at(0) = {1, true, true, 329, 7}; }), "", 7, false},
      {"CardSave", Rewrite<CardSave>([](auto& l) { l.at(2).dop_lvl_Gold = 1073741825; }), "dop_lvl_Gold 1073741825"},
      {"CardSave", Rewrite<CardSave>([](auto& l) { l.at(2).dop_lvl_Hp = 0; }), "dop_lvl_Hp 0"},
      {"CardSave", Rewrite<CardSave>([](auto& l) { l.at(2).lvlCard = 171; }), "lvlCard 171"},
      {"CardSave", Rewrite<CardSave>([](auto& l) { l.at(0).upgradePoints = -3; }), "upgradePoints -3", 0},
      {"CardSave", Rewrite<CardSave>([](auto& l) { l.at(2) = {l.at(2).typeCard, 170, 9, 169207, 169207, 169207}; }), "",
       7, false},
      {"ChestPlaceSave", Rewrite<ChestPlaceSave>([](auto& l) { l.at(0).have_lvlChest = 71; }), "level 71", 71},
      // A record file's check: a flipped bit that leaves every field in its range is damage too.
      {"CardSave", ChangeUnderTheCheck<CardSave>([](auto& l) { l.at(0).upgradePoints ^= 1 << 28; }),
       "its check does not match its content", 268435463},
      {"ArenaSave", ChangeUnderTheCheck<ArenaSave>([](auto& l) { l.at(0).countWin ^= 1 << 6; }),
       "its check does not match its content", 71},
      {"ChestPlaceSave", ChangeUnderTheCheck<ChestPlaceSave>([](auto& l) { l.at(0).have_lvlChest ^= 1; }),
       "its check does not match its content", 6},
      {"DataMain", main(DataMainPeremen::countGameRes_Wood_float, -5.0f), "countGameRes_Wood_float"},
      {"DataMain", main(DataMainPeremen::countGameRes_Silk_float, 3.4e38f), "countGameRes_Silk_float"},
      {"DataMain", main(DataMainPeremen::Meta_namePL, std::string("\x10layer")), "Meta_namePL"},
      {"DataMain", main(DataMainPeremen::BUF_Enemy_name, std::string(" Kestrel")), "BUF_Enemy_name"},
  };
  for (const Case& c : cases) {
    const StoreKind& store = *std::find_if(Stores().begin(), Stores().end(), [&](const StoreKind& s) { return c.base == std::string(s.base); });
    for (bool withOld : {true, false}) {
      SCOPED_TRACE(std::string(c.base) + ": " + c.named + (withOld ? ", old copy good" : ", no other copy"));
      MemoryFiles fs;
      engine::SettingsStore settings(dir.File("settings.json"), fs);
      WriteDataVersion(settings);
      std::vector<uint8_t> main = Good(store, dir.path, 7);
      c.damage(main);
      fs.Put(dir.File(std::string(c.base) + ".bin"), main);
      if (withOld) fs.Put(dir.File(std::string(c.base) + "_old.bin"), Good(store, dir.path, 3));
      engine::LogCapture log;
      std::unique_ptr<Live> live = store.start(settings);
      const std::string skipped = dir.File(std::string(c.base) + ".bin") + " skipped: it is damaged";
      if (!c.damaged) {
        EXPECT_EQ(live->Value(), 7) << "a value the game writes loads as stored";
        EXPECT_FALSE(log.Contains(skipped, engine::LogLevel::Warning));
        continue;
      }
      EXPECT_EQ(live->Value(), withOld ? 3 : c.repaired) << "the old copy, else the damaged one repaired";
      EXPECT_TRUE(log.Contains(skipped, engine::LogLevel::Warning));
      EXPECT_TRUE(log.Contains(c.named, engine::LogLevel::Warning)) << "the warning names what is wrong";
    }
  }
}
