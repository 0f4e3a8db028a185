// Single-bit flips of a played data folder's save files, each loaded by every store: a flip either
// loads the same values, or is seen (a warning names the flipped file, and the store loads what it
// would load without that copy), or changes only a value the format keeps no check for (a boolean,
// a float within its limits, a text's letter, a long, a record's plain number, a bot's cups or face
// within its league's bounds). A flip that changes a checked integer, a record's kind, a bot's name
// or the number of records without a word is a fault.
//
// ctest runs a seeded sample over a folder made here. scripts/flip_saves.sh plays a folder with the
// game and runs every bit of every byte of it: ZH_FLIP_FOLDER names the folder, ZH_FLIP_ALL=1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "battle/records/CardSaver.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "battle/records/HeroSaver.h"
#include "battle/records/HouseSaver.h"
#include "battle/records/ResSaver.h"
#include "battle/rules/ConfigMM.h"
#include "engine/core/EditorData.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/DataMainManager.h"
#include "meta/ladder/DataLigaMM.h"
#include "support/MemoryFiles.h"

using namespace zonehold;
using testing_support::MemoryFiles;

namespace {

constexpr const char* kFolder = "/played";
using Files = std::map<std::string, std::vector<uint8_t>>;  // name in the folder -> bytes

engine::EditorData& GameData() {
  static engine::EditorData data(std::string(ZH_SOURCE_DIR) + "/data");
  return data;
}

// What every store loaded: per store, one line per key (main data) or one JSON object per record.
struct Values {
  std::map<std::string, std::vector<std::string>> main;     // "DataMain": key=value lines
  std::map<std::string, std::vector<nlohmann::json>> lists;  // record stores
  bool operator==(const Values&) const = default;
};

template <class R>
std::vector<nlohmann::json> Json(const std::vector<R>& list) {
  std::vector<nlohmann::json> out;
  for (const R& r : list) out.push_back(R::Shape().ToJson(r));
  return out;
}

template <class Saver>
std::vector<nlohmann::json> LoadSaver(engine::SettingsStore& settings) {
  Saver saver;
  saver.xxxTableS = Saver::LoadTables(GameData());
  saver.Init(settings);
  return Json(saver.Get_list_Save());
}

// The arena and chest stores started on `settings`, as a scene starts them.
struct PlaceStores {
  engine::Container c;
  DataArenaMM arenas;
  DataChestMM chests;
  explicit PlaceStores(engine::SettingsStore& settings) {
    c.Bind(settings);
    arenas.arenaTableS = DataArenaMM::LoadTables(GameData());
    arenas.InstallBindings(c);
    arenas.OnCreate();
    chests.chestTableS = DataChestMM::LoadTables(GameData());
    chests.InstallBindings(c);
    chests.OnCreate();
  }
};

// The league's store started on `settings`, with the game's handles, faces and leagues.
struct LeagueStore {
  engine::Container c;
  DataLigaMM league;
  static ConfigMM& Config() {
    static ConfigMM config;
    static const bool loaded = (config.LoadEditorData(GameData()), true);
    (void)loaded;
    return config;
  }
  explicit LeagueStore(engine::SettingsStore& settings) {
    c.Bind(settings);
    c.Bind(Config());
    static const std::vector<LigaTable> leagues = DataLigaMM::LoadTables(GameData());
    league.ligaTableS = leagues;
    league.InstallBindings(c);
    league.Inject(c);
    league.OnCreate();
  }
};

// The stores with their starting values changed, as play leaves them; `round` varies the values.
void Play(engine::SettingsStore& settings, int round) {
  {
    engine::Container c;
    c.Bind(settings);
    DataMainManager m;
    m.InstallBindings(c);
    int n = 0;
    for (const auto& [key, t] : DataMain::dictionary()) {
      ++n;
      BoxedValue v;
      switch (t.type) {
        case DataMainType::Int: v = int32_t{7 * n + round}; break;
        case DataMainType::Bool: v = !std::get<bool>(t.defaultFist); break;
        case DataMainType::String: v = std::string(round ? "Kestrel" : "NightOwl"); break;
        case DataMainType::Float: v = t.isLimit ? std::get<float>(t.minValue) : 42.5f + static_cast<float>(round); break;
        case DataMainType::Long: v = int64_t{1234567 + round}; break;
      }
      m.SetDataMain(key, v, false);
    }
    m.Save();
  }
  CardSaver cards;
  cards.xxxTableS = CardSaver::LoadTables(GameData());
  cards.Init(settings);
  for (CardSave& s : cards.Get_list_Save()) s.upgradePoints = 3 + round;
  cards.Save();
  for (auto save : {+[](engine::SettingsStore& s) { HeroSaver h; h.xxxTableS = HeroSaver::LoadTables(GameData()); h.Init(s); h.Save(); },
                    +[](engine::SettingsStore& s) { HouseSaver h; h.xxxTableS = HouseSaver::LoadTables(GameData()); h.Init(s); h.Save(); },
                    +[](engine::SettingsStore& s) { ResSaver h; h.xxxTableS = ResSaver::LoadTables(GameData()); h.Init(s); h.Save(); }})
    save(settings);
  PlaceStores p(settings);
  DataArenaMM& arenas = p.arenas;
  DataChestMM& chests = p.chests;
  arenas.Get_list_ArenaSave().at(0).countWin = 2 + round;
  arenas.Get_list_ArenaSave().at(0).isComplete = true;
  arenas.Save_ArenaSave();
  chests.Get_list_ChestPlaceSave().at(0).AddChest(2);
  ChestPlaceSave& unlocking = chests.Get_list_ChestPlaceSave().at(1);
  unlocking.AddChest(1 + round);
  unlocking.have_statusChest = StatusChest::processOpen;
  unlocking.have_timeStartOpen = 638'400'000'000'000'000 + round;
  chests.Save_ChestSave(false);
  // A league-1 board as the draw makes it: distinct handles, cups below 100, most first.
  LeagueStore l(settings);
  std::vector<std::string> handles = ConfigMM::SplitNickS(LeagueStore::Config().NickS);
  for (int i = 0; i < 70 + round; ++i)
    l.league.list_LiderSave.push_back({false, i % 3, handles.at(static_cast<size_t>(i * 7 + round)), 99 - i});
  l.league.Save_ChestSave();
}

// A folder as two rounds of play leave it: every store's main file and its old copy.
Files MadeFolder() {
  MemoryFiles fs;
  engine::SettingsStore settings(std::string(kFolder) + "/settings.json", fs);
  WriteDataVersion(settings);
  Play(settings, 0);
  Play(settings, 1);
  Files files;
  for (const std::string& name : fs.Names(kFolder)) files[name] = *fs.Bytes(std::string(kFolder) + "/" + name);
  return files;
}

Files ReadFolder(const std::string& dir) {
  Files files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (!e.is_regular_file() || (!name.ends_with(".bin") && name != "settings.json")) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[name] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

Values LoadAll(const Files& files) {
  MemoryFiles fs;
  for (const auto& [name, bytes] : files) fs.Put(std::string(kFolder) + "/" + name, bytes);
  engine::SettingsStore settings(std::string(kFolder) + "/settings.json", fs);
  Values v;
  {
    engine::Container c;
    c.Bind(settings);
    DataMainManager m;
    m.InstallBindings(c);
    for (const auto& [key, t] : DataMain::dictionary())
      v.main["DataMain"].push_back(std::string(KeyName(key)) + "=" + Describe(m.GetDataMain(key)));
  }
  v.lists["CardSave"] = LoadSaver<CardSaver>(settings);
  v.lists["HeroSave"] = LoadSaver<HeroSaver>(settings);
  v.lists["HouseSave"] = LoadSaver<HouseSaver>(settings);
  v.lists["ResSave"] = LoadSaver<ResSaver>(settings);
  PlaceStores p(settings);
  v.lists["ArenaSave"] = Json(p.arenas.Get_list_ArenaSave());
  v.lists["ChestPlaceSave"] = Json(p.chests.Get_list_ChestPlaceSave());
  v.lists["LiderSave"] = Json(LeagueStore(settings).league.list_LiderSave);
  return v;
}

// The store a file belongs to, and its records' key member.
std::string StoreOf(const std::string& name) { return name.substr(0, name.find_first_of("_.")); }
const char* KeyMember(const std::string& store) {
  static const std::map<std::string, const char*> keys = {{"CardSave", "typeCard"},   {"HeroSave", "typeHero"},
                                                          {"HouseSave", "typeHouse"}, {"ResSave", "typeRes"},
                                                          {"ArenaSave", "numberArena"}, {"ChestPlaceSave", "indexPlace"},
                                                          {"LiderSave", "nameUser"}};
  auto it = keys.find(store);
  return it == keys.end() ? nullptr : it->second;
}

// Why an unseen change of `store` is one the format could have seen ("" when it could not).
std::string VisibleChange(const std::string& store, const Values& got, const Values& want) {
  if (store == "DataMain") {
    const auto& a = got.main.at(store);
    const auto& b = want.main.at(store);
    size_t i = 0;
    for (const auto& [key, t] : DataMain::dictionary()) {
      if (a[i] != b[i] && t.type == DataMainType::Int) return "a checked integer changed: " + b[i] + " -> " + a[i];
      ++i;
    }
    return {};
  }
  const auto& a = got.lists.at(store);
  const auto& b = want.lists.at(store);
  if (a.size() != b.size()) return "the number of records changed";
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].at(KeyMember(store)) != b[i].at(KeyMember(store))) return "a record's key changed: " + a[i].dump();
    if (store == "LiderSave" && a[i].at("isPL") != b[i].at("isPL")) return "a bot became the player: " + a[i].dump();
  }
  return {};
}

struct Tally {
  int flips = 0, same = 0, seen = 0, unseen = 0;
  std::map<std::string, int> flipsByFile, unseenByFile;
  std::vector<std::string> problems;
};

// One flip: bit `bit` of byte `at` of file `name`.
void Flip(const Files& folder, const Values& played, const std::string& name, size_t at, int bit, Tally& tally) {
  Files flipped = folder;
  flipped[name][at] ^= static_cast<uint8_t>(1u << bit);
  engine::LogCapture log;
  Values got = LoadAll(flipped);
  ++tally.flips;
  ++tally.flipsByFile[name];
  const std::string where = name + " byte " + std::to_string(at) + " bit " + std::to_string(bit);
  const bool named = log.Contains(std::string(kFolder) + "/" + name, engine::LogLevel::Warning);
  if (got == played) {
    ++tally.same;
    return;
  }
  const std::string store = StoreOf(name);
  if (named) {
    ++tally.seen;
    // Seen: the store loads what it would load without the flipped copy.
    Files without = folder;
    without.erase(name);
    if (LoadAll(without) != got) tally.problems.push_back(where + ": seen, but loads something else than the next copy");
    return;
  }
  ++tally.unseen;
  ++tally.unseenByFile[name];
  if (std::string why = VisibleChange(store, got, played); !why.empty())
    tally.problems.push_back(where + ": changed without a word: " + why);
}

void Report(const Tally& t) {
  std::printf("flips %d: same values %d, seen %d, unseen %d (%.1f%%)\n", t.flips, t.same, t.seen, t.unseen,
              t.flips ? 100.0 * t.unseen / t.flips : 0.0);
  for (const auto& [file, n] : t.flipsByFile) {
    int unseen = t.unseenByFile.count(file) ? t.unseenByFile.at(file) : 0;
    std::printf("  unseen in %s: %d of %d (%.1f%%)\n", file.c_str(), unseen, n, 100.0 * unseen / n);
  }
  for (size_t i = 0; i < t.problems.size() && i < 20; ++i) std::printf("  problem: %s\n", t.problems[i].c_str());
}

}  // namespace

TEST(SaveFlip, EveryFlipLoadsTheSameValuesOrIsSeenOrTouchesOnlyAnUncheckedValue) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const char* dir = std::getenv("ZH_FLIP_FOLDER");
  const bool all = std::getenv("ZH_FLIP_ALL") != nullptr;
  const Files folder = dir ? ReadFolder(dir) : MadeFolder();
  ASSERT_TRUE(folder.count("DataMain.bin")) << "no played folder";
  const Values played = LoadAll(folder);
  // The files of the stores loaded here.
  std::vector<std::string> saves;
  for (const auto& [name, bytes] : folder)
    if (name.ends_with(".bin") && (StoreOf(name) == "DataMain" || KeyMember(StoreOf(name)))) saves.push_back(name);

  Tally tally;
  if (all) {
    for (const std::string& name : saves)
      for (size_t at = 0; at < folder.at(name).size(); ++at)
        for (int bit = 0; bit < 8; ++bit) Flip(folder, played, name, at, bit, tally);
  } else {
    std::mt19937 rng(20261219);
    for (int i = 0; i < 400; ++i) {
      const std::string& name = saves[rng() % saves.size()];
      Flip(folder, played, name, rng() % folder.at(name).size(), static_cast<int>(rng() % 8), tally);
    }
  }
  Report(tally);
  RecordProperty("flips", tally.flips);
  RecordProperty("unseen", tally.unseen);
  EXPECT_TRUE(tally.problems.empty()) << tally.problems.size() << " problems, the first: " << tally.problems.front();
  EXPECT_GT(tally.seen, 0);
}
