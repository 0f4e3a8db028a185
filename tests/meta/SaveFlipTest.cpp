// Single-bit flips of a played data folder's save files and settings, each loaded by every store: a
// flip either loads the same values, or is seen (a warning names the flipped file, and the stores
// load what they would load without that copy). Every store file carries a check of its content
// (the main data and each record file), and the settings are checked too, so a flip that changes
// any value without a word, or that leaves a value out of its range, is a fault.
//
// The folder holds what play leaves: progress in every store, an opened chest (the card points it
// gave, its place emptied) and a completed arena (cups past the arena's need, the next arena open),
// made in-process through the stores as the menu changes them. ctest runs a seeded sample over a
// folder made here. scripts/flip_saves.sh plays a folder with the game and runs every bit of every
// byte of it: ZH_FLIP_FOLDER names the folder (the chest opening and the arena's completion are
// added to it here), ZH_FLIP_ALL=1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>

#include "battle/records/CardSaver.h"
#include "battle/records/ChestOpening.h"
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

ConfigMM& Config() {
  static ConfigMM config;
  static const bool loaded = (config.LoadEditorData(GameData()), true);
  (void)loaded;
  return config;
}

template <class Saver>
void StartSaver(Saver& saver, engine::SettingsStore& settings) {
  saver.xxxTableS = Saver::LoadTables(GameData());
  saver.Init(settings);
}

// Every store of the game started on one folder, in the order the scenes start them.
struct AllStores {
  engine::SettingsStore settings;
  engine::Container c;
  DataMainManager main;
  CardSaver cards;
  HeroSaver heroes;
  HouseSaver houses;
  ResSaver res;
  DataArenaMM arenas;
  DataChestMM chests;
  DataLigaMM league;

  explicit AllStores(MemoryFiles& fs) : settings(std::string(kFolder) + "/settings.json", fs) {
    c.Bind(settings);
    c.Bind(Config());
    main.InstallBindings(c);
    StartSaver(cards, settings);
    StartSaver(heroes, settings);
    StartSaver(houses, settings);
    StartSaver(res, settings);
    arenas.arenaTableS = DataArenaMM::LoadTables(GameData());
    arenas.InstallBindings(c);
    arenas.OnCreate();
    c.Bind(cards);
    chests.chestTableS = DataChestMM::LoadTables(GameData());
    chests.InstallBindings(c);
    chests.OnCreate();
    static const std::vector<LigaTable> leagues = DataLigaMM::LoadTables(GameData());
    league.ligaTableS = leagues;
    league.InstallBindings(c);
    league.Inject(c);
    league.OnCreate();
  }
};

// The stores with their starting values changed, as play leaves them; `round` varies the values.
void Play(MemoryFiles& fs, int round) {
  AllStores s(fs);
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
    s.main.SetDataMain(key, v, false);
  }
  s.main.SetDataMain(DataMainPeremen::Meta_key, int32_t{9}, false);
  s.main.Save();
  for (CardSave& c : s.cards.Get_list_Save()) c.upgradePoints = 3 + round;
  s.cards.Save();
  s.heroes.Save();
  s.houses.Save();
  s.res.Save();
  s.arenas.Get_list_ArenaSave().at(0).countWin = 2 + round;
  s.arenas.Get_list_ArenaSave().at(0).countCurrentCup = 250 + 20 * round;
  s.arenas.Save_ArenaSave();
  s.chests.Get_list_ChestPlaceSave().at(0).AddChest(2);
  ChestPlaceSave& unlocking = s.chests.Get_list_ChestPlaceSave().at(1);
  unlocking.AddChest(1 + round);
  unlocking.have_statusChest = StatusChest::processOpen;
  unlocking.have_timeStartOpen = 638'400'000'000'000'000 + round;
  s.chests.Save_ChestSave(false);
  // A league-1 board as the draw makes it: distinct handles, cups below 100, most first, the first
  // league's faces.
  std::vector<std::string> handles = ConfigMM::SplitNickS(Config().NickS);
  const int faces = DataLigaMM::AvatarBound(1, static_cast<int>(Config().spriteAvatarS.size()));
  s.league.list_LiderSave.clear();
  for (int i = 0; i < 70 + round; ++i)
    s.league.list_LiderSave.push_back({false, i % faces, handles.at(static_cast<size_t>(i * 7 + round)), 99 - i});
  s.league.Save_ChestSave();
}

// What the menu adds to a played folder: a win that completes arena 1 (its cups pass the need, as a
// completing win leaves them) and opens arena 2, and the first chest opened for keys (gems, hammers
// and card points won, its place emptied), each saved as the menu saves them.
void FinishPlay(MemoryFiles& fs) {
  AllStores s(fs);
  const ArenaTable& row = s.arenas.Get_ArenaTable(1);
  ArenaSave& arena = *s.arenas.Get_ArenaSave(1);
  arena.isOpen = true;
  arena.countCurrentCup = row.countCup_max - 10 + row.countCup_win;
  arena.isComplete = true;
  arena.countWin += 1;
  s.arenas.Save_ArenaSave();
  s.arenas.Get_ArenaSave(2)->isOpen = true;
  s.arenas.Save_ArenaSave();
  for (ChestPlaceSave& p : s.chests.Get_list_ChestPlaceSave()) {
    if (!p.isHaveChest) continue;
    const ChestTable& chest = s.chests.Get_ChestTable(p.have_lvlChest);
    ChestOpening opening;
    opening.indexPlace = p.indexPlace;
    opening.keys = s.main.Get<int32_t>(DataMainPeremen::Meta_key) >= chest.keyForOpen ? chest.keyForOpen : 0;
    opening.gems = chest.countGem.x;
    opening.hammers = 4 * chest.countGem.y;
    opening.cardPoints = {{TypeCard::Sklad, chest.countCard.x}, {TypeCard::Tower, 1}, {TypeCard::Barrack, 1}};
    CommitChestOpening(opening, s.settings, s.main, &s.cards, &s.chests);
    break;
  }
}

Files Take(const MemoryFiles& fs) {
  Files files;
  for (const std::string& name : fs.Names(kFolder)) files[name] = *fs.Bytes(std::string(kFolder) + "/" + name);
  return files;
}
void PutAll(MemoryFiles& fs, const Files& files) {
  for (const auto& [name, bytes] : files) fs.Put(std::string(kFolder) + "/" + name, bytes);
}

// A folder as two rounds of play and the menu's completion and opening leave it: every store's main
// file and its old copy, and the settings file with its copy.
Files MadeFolder() {
  MemoryFiles fs;
  {
    engine::SettingsStore settings(std::string(kFolder) + "/settings.json", fs);
    WriteDataVersion(settings);
    settings.SetFloat("SETTING_music", 0.5f);
    settings.SetInt("SETTING_vibro", 0);
    settings.SetInt("M_Tutorial_1", 1);
  }
  Play(fs, 0);
  Play(fs, 1);
  FinishPlay(fs);
  return Take(fs);
}

// A folder the game played, with the completion and the opening added.
Files PlayedFolder(const std::string& dir) {
  MemoryFiles fs;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (!e.is_regular_file() || !(name.ends_with(".bin") || name.ends_with(".json"))) continue;
    std::ifstream in(e.path(), std::ios::binary);
    fs.Put(std::string(kFolder) + "/" + name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  FinishPlay(fs);
  return Take(fs);
}

// What every store loaded, and what the stores' own rules find out of range in it.
struct Values {
  std::map<std::string, BoxedValue> main;                   // DataMain: key -> value read
  std::map<std::string, std::string> settings;               // key -> value
  std::map<std::string, std::vector<nlohmann::json>> lists;  // record stores
  std::map<std::string, std::string> outOfRange;             // store -> the first value out of range
  bool operator==(const Values& o) const { return main == o.main && settings == o.settings && lists == o.lists; }
};

template <class R>
std::vector<nlohmann::json> Json(const std::vector<R>& list) {
  std::vector<nlohmann::json> out;
  for (const R& r : list) out.push_back(R::Shape().ToJson(r));
  return out;
}

std::string SettingOf(const engine::SettingsStore& s, const std::string& key) {
  constexpr int kNoInt = std::numeric_limits<int>::min();
  if (int i = s.GetInt(key, kNoInt); i != kNoInt) return "int " + std::to_string(i);
  if (float f = s.GetFloat(key, NAN); !std::isnan(f)) return "float " + std::to_string(f);
  return "text " + s.GetString(key);
}

Values LoadAll(const Files& files) {
  MemoryFiles fs;
  PutAll(fs, files);
  AllStores s(fs);
  Values v;
  for (const auto& [key, t] : DataMain::dictionary()) v.main[std::string(KeyName(key))] = s.main.GetDataMain(key);
  for (const auto& [key, stored] : s.main.BD())
    if (std::string why = DataMain::Fault(key, stored); !why.empty()) v.outOfRange["DataMain"] = why;
  for (const std::string& key : s.settings.Keys()) v.settings[key] = SettingOf(s.settings, key);
  v.lists["CardSave"] = Json(s.cards.Get_list_Save());
  v.lists["HeroSave"] = Json(s.heroes.Get_list_Save());
  v.lists["HouseSave"] = Json(s.houses.Get_list_Save());
  v.lists["ResSave"] = Json(s.res.Get_list_Save());
  v.lists["ArenaSave"] = Json(s.arenas.Get_list_ArenaSave());
  v.lists["ChestPlaceSave"] = Json(s.chests.Get_list_ChestPlaceSave());
  v.lists["LiderSave"] = Json(s.league.list_LiderSave);
  auto note = [&v](const std::string& store, std::string why) {
    if (!why.empty()) v.outOfRange[store] = std::move(why);
  };
  for (const CardSave& c : s.cards.Get_list_Save()) note("CardSave", c.Fault());
  for (const HeroSave& h : s.heroes.Get_list_Save()) note("HeroSave", h.Fault());
  for (const ArenaSave& a : s.arenas.Get_list_ArenaSave())
    note("ArenaSave", DataArenaMM::RecordFault(a, s.arenas.Get_ArenaTable(a.numberArena)));
  note("ArenaSave", DataArenaMM::LadderFault(s.arenas.Get_list_ArenaSave(), s.arenas.Get_arenaTableS()));
  note("ChestPlaceSave", DataChestMM::Damage(s.chests.Get_list_ChestPlaceSave(), s.chests.ChestLevels()));
  note("LiderSave", s.league.Damage(s.league.list_LiderSave));
  return v;
}

// The store a file belongs to, and its records' key member.
std::string StoreOf(const std::string& name) {
  if (name.starts_with("settings")) return "settings";
  return name.substr(0, name.find_first_of("_."));
}
const char* KeyMember(const std::string& store) {
  static const std::map<std::string, const char*> keys = {{"CardSave", "typeCard"},   {"HeroSave", "typeHero"},
                                                          {"HouseSave", "typeHouse"}, {"ResSave", "typeRes"},
                                                          {"ArenaSave", "numberArena"}, {"ChestPlaceSave", "indexPlace"},
                                                          {"LiderSave", "nameUser"}};
  auto it = keys.find(store);
  return it == keys.end() ? nullptr : it->second;
}
bool Flippable(const std::string& name) {
  std::string store = StoreOf(name);
  return store == "settings" ? name.ends_with(".json") : name.ends_with(".bin") && (store == "DataMain" || KeyMember(store));
}

// The values of `store` that differ: "key" for the main data and the settings, "record.member" for a
// record list ("LiderSave.countCup"), "count" when the number of records differs.
std::vector<std::string> Changed(const std::string& store, const Values& got, const Values& want) {
  std::vector<std::string> out;
  if (store == "DataMain") {
    for (const auto& [key, v] : want.main)
      if (got.main.at(key) != v) out.push_back(key);
    return out;
  }
  if (store == "settings") {
    for (const auto& [key, v] : want.settings)
      if (!got.settings.count(key) || got.settings.at(key) != v) out.push_back(key);
    for (const auto& [key, v] : got.settings)
      if (!want.settings.count(key)) out.push_back(key);
    return out;
  }
  const auto& a = got.lists.at(store);
  const auto& b = want.lists.at(store);
  if (a.size() != b.size()) return {"count"};
  for (size_t i = 0; i < a.size(); ++i)
    for (const auto& [member, value] : b[i].items())
      if (a[i].at(member) != value) out.push_back(member);
  return out;
}

// Why a silent change of `store` is a fault: every store's file carries a check, so each is.
std::string VisibleChange(const std::string& store, const std::vector<std::string>& changed, const Values& got) {
  if (auto it = got.outOfRange.find(store); it != got.outOfRange.end()) return "a value out of its range: " + it->second;
  if (store == "settings") return "a setting changed: " + changed.front();
  return "a store file, which carries a check, changed: " + changed.front();
}

struct FileTally {
  int flips = 0, same = 0, seen = 0, silent = 0;
  std::map<std::string, int> fields;  // field -> silent flips that changed it
};
struct Tally {
  std::map<std::string, FileTally> files;
  std::vector<std::string> problems;
};

// One flip: bit `bit` of byte `at` of file `name`.
void Flip(const Files& folder, const Values& played, const std::string& name, size_t at, int bit, Tally& tally) {
  Files flipped = folder;
  flipped[name][at] ^= static_cast<uint8_t>(1u << bit);
  engine::LogCapture log;
  Values got = LoadAll(flipped);
  FileTally& t = tally.files[name];
  ++t.flips;
  const std::string where = name + " byte " + std::to_string(at) + " bit " + std::to_string(bit);
  const bool named = log.Contains(std::string(kFolder) + "/" + name, engine::LogLevel::Warning);
  if (got == played) {
    ++t.same;
    return;
  }
  if (named) {
    ++t.seen;
    // Seen: the stores load what they would load without the flipped copy; when it was the store's
    // only copy, it may serve repaired, with every value in its range.
    Files without = folder;
    without.erase(name);
    bool another = false;
    for (const auto& [other, bytes] : without) another = another || (Flippable(other) && StoreOf(other) == StoreOf(name));
    if (another && LoadAll(without) != got)
      tally.problems.push_back(where + ": seen, but loads something else than the next copy");
    else if (!another && !got.outOfRange.empty())
      tally.problems.push_back(where + ": seen, but serves a value out of range: " + got.outOfRange.begin()->second);
    return;
  }
  ++t.silent;
  const std::string store = StoreOf(name);
  const std::vector<std::string> changed = Changed(store, got, played);
  for (const std::string& field : changed) ++t.fields[field];
  if (changed.empty())
    tally.problems.push_back(where + ": changed another store's values without a word");
  else if (std::string why = VisibleChange(store, changed, got); !why.empty())
    tally.problems.push_back(where + ": changed without a word: " + why);
}

void Report(const Tally& tally) {
  int flips = 0, same = 0, seen = 0, silent = 0;
  for (const auto& [file, t] : tally.files) flips += t.flips, same += t.same, seen += t.seen, silent += t.silent;
  std::printf("flips %d: same values %d, seen %d, silent %d (%.2f%%)\n", flips, same, seen, silent,
              flips ? 100.0 * silent / flips : 0.0);
  for (const auto& [file, t] : tally.files) {
    std::string fields;
    for (const auto& [field, n] : t.fields) fields += (fields.empty() ? "" : ", ") + field + " " + std::to_string(n);
    std::printf("  silent in %s: %d of %d (%.2f%%)%s%s\n", file.c_str(), t.silent, t.flips, 100.0 * t.silent / t.flips,
                fields.empty() ? "" : ": ", fields.c_str());
  }
  // The first three problems of each file.
  std::map<std::string, int> shown;
  for (const std::string& p : tally.problems)
    if (++shown[p.substr(0, p.find(' '))] <= 3) std::printf("  problem: %s\n", p.c_str());
  // One line a file for scripts/flip_saves.sh to add up over shards: name, flips, same, seen, silent,
  // then field=count.
  for (const auto& [file, t] : tally.files) {
    std::printf("tally %s %d %d %d %d", file.c_str(), t.flips, t.same, t.seen, t.silent);
    for (const auto& [field, n] : t.fields) std::printf(" %s=%d", field.c_str(), n);
    std::printf("\n");
  }
  std::printf("problems %zu\n", tally.problems.size());
}

}  // namespace

// A stored text that is no longer well-formed UTF-8 (the player's name in the main data, which the
// opponent's name shares there, and a bot's name on the board) damages its copy: a warning names
// the file, and the stores load what they would load without that copy.
TEST(SaveFlip, ATextThatIsNotUtf8IsSeenAndTheStoresLoadTheNextCopy) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const Files folder = MadeFolder();
  const Values played = LoadAll(folder);
  const std::string bot = played.lists.at("LiderSave").at(0).at("nameUser").get<std::string>();
  ASSERT_EQ(played.main.at("Meta_namePL"), BoxedValue(std::string("Kestrel")));
  const std::pair<std::string, std::string> texts[] = {{"DataMain.bin", "Kestrel"}, {"LiderSave.bin", bot}};
  // A stray continuation, a sequence cut short, an overlong form, a surrogate, past U+10FFFF, a byte
  // UTF-8 never uses.
  const std::string forms[] = {"\x80", "\xC3" "x", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"};
  for (const auto& [name, text] : texts) {
    Files without = folder;
    without.erase(name);
    const Values next = LoadAll(without);
    ASSERT_TRUE(folder.count(name.substr(0, name.size() - 4) + "_old.bin")) << "the store has an older copy";
    for (const std::string& form : forms) {
      if (form.size() > text.size()) continue;
      SCOPED_TRACE(name + ": " + text);
      Files damaged = folder;
      std::vector<uint8_t>& bytes = damaged[name];
      const std::string stored = std::string(1, static_cast<char>(text.size())) + text;  // as the stream keeps it
      std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      const size_t at = all.find(stored);
      ASSERT_NE(at, std::string_view::npos);
      std::copy(form.begin(), form.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
      engine::LogCapture log;
      const Values got = LoadAll(damaged);
      EXPECT_TRUE(log.Contains(std::string(kFolder) + "/" + name, engine::LogLevel::Warning)) << "a warning names the file";
      EXPECT_TRUE(got == next) << "the stores load the next copy";
    }
  }
}

TEST(SaveFlip, EveryFlipLoadsTheSameValuesOrIsSeenOrChangesOnlyAnUncheckedValueInItsRange) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const char* dir = std::getenv("ZH_FLIP_FOLDER");
  const bool all = std::getenv("ZH_FLIP_ALL") != nullptr;
  const Files folder = dir ? PlayedFolder(dir) : MadeFolder();
  ASSERT_TRUE(folder.count("DataMain.bin") && folder.count("settings.json")) << "no played folder";
  const Values played = LoadAll(folder);
  ASSERT_TRUE(played.outOfRange.empty()) << "the played folder holds a value out of range: "
                                         << played.outOfRange.begin()->second;
  ASSERT_EQ(played.lists.at("ArenaSave").at(0).at("isComplete"), true) << "arena 1 is complete";
  ASSERT_FALSE(played.lists.at("LiderSave").empty()) << "the board loads";
  std::vector<std::string> names;
  for (const auto& [name, bytes] : folder)
    if (Flippable(name)) names.push_back(name);

  Tally tally;
  if (all) {
    // ZH_FLIP_SHARD=k/n: only every n-th flip from the k-th on, so that n processes share the work.
    int shard = 0, shards = 1;
    if (const char* s = std::getenv("ZH_FLIP_SHARD")) std::sscanf(s, "%d/%d", &shard, &shards);
    long index = 0;
    for (const std::string& name : names)
      for (size_t at = 0; at < folder.at(name).size(); ++at)
        for (int bit = 0; bit < 8; ++bit)
          if (index++ % shards == shard) Flip(folder, played, name, at, bit, tally);
  } else {
    std::mt19937 rng(20261219);
    for (int i = 0; i < 400; ++i) {
      const std::string& name = names[rng() % names.size()];
      Flip(folder, played, name, rng() % folder.at(name).size(), static_cast<int>(rng() % 8), tally);
    }
  }
  Report(tally);
  int seen = 0;
  for (const auto& [file, t] : tally.files) seen += t.seen;
  EXPECT_TRUE(tally.problems.empty()) << tally.problems.size() << " problems, the first: " << tally.problems.front();
  EXPECT_GT(seen, 0);
}
