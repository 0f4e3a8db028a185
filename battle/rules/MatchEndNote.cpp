/*
 * Saves a match's end across the main data and arena stores, and at a start completes one noted
 * under the settings key. SaveMatchEnd hands the stores and the caller's change to a Journal.
 * CompleteMatchEnd parses the whole note into locals first, and only then sets the values in
 * memory and saves both stores.
 */
#include "battle/rules/MatchEndNote.h"

#include <nlohmann/json.hpp>

#include "battle/records/DataArenaMM.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/IntentNote.h"
#include "framework/saves/Journal.h"
#include "framework/saves/SaveOrWarn.h"

namespace zonehold {

using K = DataMainPeremen;
using nlohmann::json;

namespace {

// Every main-data key a match end writes: the hand-over flags and the difficulty step.
constexpr K kMatchEndKeys[] = {K::GAME_numberArena,
                               K::GAME_isPlayStart,
                               K::GAME_isPlayEnd,
                               K::GAME_isHaveReward_win,
                               K::GAME_isHaveReward_loss,
                               K::Difficult_kofIncomeGold_enemy,
                               K::Difficult_kofDamage_myUnit_hit_enemyBase,
                               K::Difficult_maxSecondWaitEnemy,
                               K::USER_countWinPodrjt,
                               K::nLevel};

IntentNote Note(engine::SettingsStore& settings) { return IntentNote(settings, kMatchEndKey, "match's end"); }

// A noted value as the key's kind holds it; throws for one of another kind.
BoxedValue ValueOf(K key, const json& v) {
  const DataMainSablon* t = DataMain::Find(key);
  if (!t) throw std::runtime_error("an unknown key");
  switch (t->type) {
    case DataMainType::Int: return v.get<int32_t>();
    case DataMainType::Bool: return v.get<bool>();
    case DataMainType::Float: return v.get<float>();
    default: throw std::runtime_error("a key of a kind the match end does not write");
  }
}

}  // namespace

bool SaveMatchEnd(engine::SettingsStore& settings, IDataMainManager& main, DataArenaMM& arenas,
                  const std::function<void()>& end) {
  std::vector<JournalStore> writes{arenas.Journaled()};
  // The main data goes in front of the arenas when it offers a journaled store; without one, the
  // arena store is journaled alone.
  if (std::optional<JournalStore> m = main.Journaled()) writes.insert(writes.begin(), *m);
  return Journal(settings, writes).Change("match's end", writes, end);
}

bool CompleteMatchEnd(engine::SettingsStore& settings, IDataMainManager& main, DataArenaMM& arenas) {
  std::vector<std::pair<K, BoxedValue>> values;
  int numberArena = -1;
  int32_t wins = 0;
  IntentNote intent = Note(settings);
  // Taken apart before anything changes, so a damaged note changes nothing.
  bool found = intent.Read([&](const json& note) {
    for (const json& v : note.at("main")) {
      // Each entry is a [key number, value] pair. The cast accepts any number, so the search
      // through kMatchEndKeys below is what keeps a note from setting other main data.
      auto key = static_cast<K>(v.at(0).get<int32_t>());
      bool known = false;
      for (K k : kMatchEndKeys) known = known || k == key;
      if (!known) throw std::runtime_error("a key the match end does not write");
      values.emplace_back(key, ValueOf(key, v.at(1)));
    }
    // The arena part is optional, an [arena number, win count] pair; without it numberArena stays
    // -1 and no arena is touched.
    if (note.contains("arena")) {
      numberArena = note.at("arena").at(0).get<int>();
      wins = note.at("arena").at(1).get<int32_t>();
    }
  });
  if (!found) return false;
  engine::Log::Warning("A match's end was not wholly saved; it is completed");
  for (const auto& [key, value] : values) main.SetDataMain(key, value, false);
  // The win count is assigned, not added, so completing the same note again after a failed save
  // gives the same result: [2, 5] leaves arena 2 at 5 wins however often it runs.
  if (ArenaSave* arena = numberArena >= 0 ? arenas.Get_ArenaSave(numberArena) : nullptr) arena->countWin = wins;
  intent.SaveAndDrop([&] {
    main.Save();
    arenas.Save_ArenaSave();
  });
  return true;
}

}  // namespace zonehold
