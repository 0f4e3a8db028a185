#include "meta/menu/MatchSettling.h"

#include <algorithm>
#include <optional>

#include "battle/records/CardSaver.h"
#include "battle/records/ChestOpening.h"
#include "battle/records/DataArenaMM.h"
#include "battle/records/DataChestMM.h"
#include "battle/rules/MatchEndNote.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/IntentNote.h"
#include "framework/saves/Journal.h"
#include "meta/hub/SettlingDraws.h"
#include "meta/ladder/DataLigaMM.h"

namespace zonehold {

using K = DataMainPeremen;
using nlohmann::json;

namespace {

// Every main-data key a settling writes (the arena's completion reward included).
constexpr K kSettled[] = {K::STAT_countWin,     K::STAT_countLost,    K::Meta_Gem,
                          K::Meta_hamer,        K::Meta_key,          K::Meta_Experience,
                          K::Meta_CupCurent,    K::Meta_CupOnlyPlus,  K::Meta_lvlLiga,
                          K::GAME_numberArena,  K::GAME_isPlayStart,  K::GAME_isPlayEnd,
                          K::GAME_isHaveReward_win, K::GAME_isHaveReward_loss};

IntentNote Note(const SettlingStores& s) { return IntentNote(s.settings, kMatchSettlingKey, "match's settling"); }

// The note a put-back leaves: the draws and the main-data values they were drawn from.
std::optional<json> PutBackDraws(const SettlingStores& s) {
  if (!s.settings.HasKey(kMatchSettlingKey)) return std::nullopt;
  json n = json::parse(s.settings.GetString(kMatchSettlingKey), nullptr, false);
  if (!n.is_object() || n.contains("arenas") || !n.contains("drawsFor") || !n.contains("draws")) return std::nullopt;
  return n;
}

template <class R>
json Records(const std::vector<R>& list) {
  json out = json::array();
  for (const R& r : list) out.push_back(R::Shape().ToJson(r));
  return out;
}

template <class R>
std::vector<R> RecordsOf(const json& j) {
  std::vector<R> out;
  for (const json& r : j) out.push_back(R::Shape().FromJson(r));
  return out;
}

// Record by record where the count is the same, so that a record held by reference stays valid.
template <class R>
void PutRecords(std::vector<R>& list, const json& j) {
  std::vector<R> noted = RecordsOf<R>(j);
  if (noted.size() == list.size()) std::copy(noted.begin(), noted.end(), list.begin());
  else list = std::move(noted);
}

// The keys' values as the note holds them (the keys a settling writes are integers and
// booleans); a value of another kind throws.
std::vector<std::pair<K, BoxedValue>> MainOf(const json& values) {
  std::vector<std::pair<K, BoxedValue>> out;
  for (const json& v : values) {
    auto key = static_cast<K>(v.at(0).get<int32_t>());
    const DataMainSablon* t = DataMain::Find(key);
    if (!t) continue;
    if (t->type == DataMainType::Int) out.emplace_back(key, v.at(1).get<int32_t>());
    else if (t->type == DataMainType::Bool) out.emplace_back(key, v.at(1).get<bool>());
  }
  return out;
}

// The main data's values a settling starts from, as its draws are kept with them.
json MainValues(IDataMainManager& d) {
  json main = json::array();
  for (K key : kSettled) {
    BoxedValue v = d.GetDataMain(key);
    if (const int32_t* i = std::get_if<int32_t>(&v)) main.push_back(json::array({static_cast<int32_t>(key), *i}));
    else if (const bool* b = std::get_if<bool>(&v)) main.push_back(json::array({static_cast<int32_t>(key), *b}));
  }
  return main;
}

// The keys' values in memory as the note holds them.
void PutMain(IDataMainManager& main, const json& values) {
  for (const auto& [key, value] : MainOf(values)) main.SetDataMain(key, value, false);
}

}  // namespace

static std::vector<JournalStore> SettlingWrites(const SettlingStores& s) {
  std::vector<JournalStore> writes{s.arenas.Journaled(), s.chests.Journaled(), s.league.Journaled(), s.cards.Journaled()};
  if (std::optional<JournalStore> m = s.main.Journaled()) writes.insert(writes.begin(), *m);
  return writes;
}

std::string NoteSettling(const SettlingStores& s, bool playsOn) {
  json main = MainValues(s.main);
  // A settling put back and done again takes the draws its first attempt made (SettlingDraws.h).
  json record = {{"drawsFor", main}, {"draws", json::object()}};
  if (std::optional<json> putBack = PutBackDraws(s); putBack && putBack->at("drawsFor") == main) {
    record["draws"] = putBack->at("draws");
    if (putBack->contains("faults")) record["faults"] = putBack->at("faults");
  }
  s.settings.SetString(kMatchSettlingKey, record.dump(-1, ' ', false, json::error_handler_t::replace));
  std::vector<JournalStore> writes = SettlingWrites(s);
  return Journal(s.settings, writes).BeginSettling(writes, playsOn);
}

bool SettlingSaved(const SettlingStores& s, const std::string& key) {
  if (!Journal(s.settings, SettlingWrites(s)).EndSettling(key)) return false;
  s.settings.DeleteKey(kMatchSettlingKey);
  return true;
}

bool UndoSettling(const SettlingStores& s, const std::string& key, bool keepDraws) {
  if (!keepDraws) s.settings.DeleteKey(kMatchSettlingKey);
  return Journal(s.settings, SettlingWrites(s)).PutBack(key);
}

bool KeepSettling(const SettlingStores& s, const std::string& key) {
  const bool saved = Journal(s.settings, SettlingWrites(s)).KeepSettled(key);
  s.settings.DeleteKey(kMatchSettlingKey);  // (after the entry: a stop between keeps the draws)
  return saved;
}

bool UndoFaultedSettling(const SettlingStores& s, const std::string& key) {
  json record = s.settings.HasKey(kMatchSettlingKey) ? json::parse(s.settings.GetString(kMatchSettlingKey), nullptr, false)
                                                     : json();
  const bool readable = record.is_object() && !record.contains("arenas");
  const bool again = readable && record.contains("faults") && record.at("faults").is_number_integer() &&
                     record.at("faults").get<int>() >= 1;
  if (readable && !again) {
    record["faults"] = 1;
    s.settings.SetString(kMatchSettlingKey, record.dump(-1, ' ', false, json::error_handler_t::replace));
  }
  UndoSettling(s, key, !again);
  return again;
}

void LeaveSettlingUnderWay(engine::SettingsStore& settings, IDataMainManager& main, const std::string& key) {
  if (std::optional<JournalStore> m = main.Journaled()) Journal(settings, {*m}).PutBackInMemory(key);
}

namespace {

// A settling an older build noted whole under kMatchSettlingKey: the stores go back as noted.
void UndoOldSettling(const SettlingStores& s, const json& note) {
  const json draws = note.contains("draws") && note.at("draws").is_object() ? note.at("draws") : json::object();
  PutMain(s.main, note.at("main"));
  PutRecords(s.arenas.Get_list_ArenaSave(), note.at("arenas"));
  PutRecords(s.chests.Get_list_ChestPlaceSave(), note.at("chests"));
  PutRecords(s.league.list_LiderSave, note.at("board"));
  const bool cards = note.contains("cards");
  if (cards) PutRecords(s.cards.Get_list_Save(), note.at("cards"));
  s.main.Save();
  s.arenas.Save_ArenaSave();
  s.chests.Save_ChestSave(false);
  s.league.Save_ChestSave();
  if (cards) s.cards.Save();
  // A chest opened inside the settling is put back with it.
  IntentNote(s.settings, kChestOpeningKey, "chest opening").Drop();
  if (!draws.empty())
    s.settings.SetString(kMatchSettlingKey,
                         json{{"drawsFor", note.at("main")}, {"draws", draws}}.dump(-1, ' ', false, json::error_handler_t::replace));
  else
    Note(s).Drop();
}

}  // namespace

void SettleLeagueBoard(const SettlingStores& s, int lvlLiga) {
  bool replayed = false;
  if (std::optional<json> kept = KeptSettlingDraw(s.settings, "board")) {
    try {
      std::vector<LiderSave> rows = RecordsOf<LiderSave>(kept->at("rows"));
      if (kept->at("league").get<int>() == lvlLiga && !rows.empty() && s.league.Damage(rows).empty()) {
        s.league.list_LiderSave = std::move(rows);
        replayed = true;
      }
    } catch (const std::exception&) {
    }
    if (!replayed) engine::Log::Warning("The kept board of league {} is not one the game draws; a new one is drawn", lvlLiga);
  }
  if (!replayed) {
    s.league.DrawLiderBoard(lvlLiga);
    KeepSettlingDraw(s.settings, "board", json{{"league", lvlLiga}, {"rows", Records(s.league.list_LiderSave)}});
  }
  s.league.Save_ChestSave();
}

bool UndoInterruptedSettling(const SettlingStores& s) {
  // (The journal's entries were completed as each store loaded; these are the notes of an older
  // build.) A match end not wholly saved is saved first: the flags read next are the match's
  // result.
  const bool ended = CompleteMatchEnd(s.settings, s.main, s.arenas);
  json note;
  bool putBack = false;
  // The note is taken apart before anything changes, so a damaged one changes nothing.
  bool found = Note(s).Read([&](const json& n) {
    // Only the draws of a settling put back already: nothing to put back.
    if (!n.contains("arenas") && n.contains("drawsFor") && n.contains("draws")) {
      putBack = true;
      return;
    }
    for (const char* part : {"main", "arenas", "chests", "board"})
      if (!n.at(part).is_array()) throw std::runtime_error(std::string(part) + " is not a list");
    (void)MainOf(n.at("main"));
    (void)RecordsOf<ArenaSave>(n.at("arenas"));
    (void)RecordsOf<ChestPlaceSave>(n.at("chests"));
    (void)RecordsOf<LiderSave>(n.at("board"));
    if (n.contains("cards")) {
      if (!n.at("cards").is_array()) throw std::runtime_error("cards is not a list");
      (void)RecordsOf<CardSave>(n.at("cards"));
    }
    note = n;
  });
  if (!found || putBack) return ended;
  engine::Log::Warning("A match's settling was interrupted before all its saves; its stores are put back and the "
                       "match is settled again");
  UndoOldSettling(s, note);
  return true;
}

}  // namespace zonehold
