#include "battle/records/ChestOpening.h"

#include <nlohmann/json.hpp>

#include "battle/records/CardSaver.h"
#include "battle/records/DataChestMM.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/IntentNote.h"
#include "framework/saves/SaveOrWarn.h"

namespace zonehold {

using K = DataMainPeremen;
using nlohmann::json;

namespace {

json PlaceFields(const ChestPlaceSave& p) {
  return json::array({p.isHaveChest, p.have_lvlChest, static_cast<int32_t>(p.have_statusChest), p.have_timeStartOpen});
}

IntentNote Note(engine::SettingsStore& settings) { return IntentNote(settings, kChestOpeningKey, "chest opening"); }

// The three stores' saves, each tried whatever the one before did (a failed one is told by the
// rule of a failing disk), then the note goes once all are written: the change is whole on disk.
// While one is not, the note stays for the next start to complete.
void SaveAll(IntentNote& note, IDataMainManager& main, CardSaver* cards, DataChestMM* chests) {
  bool saved = true;
  if (cards) saved = SaveOrWarn([&] { cards->Save(); }) && saved;
  saved = SaveOrWarn(main) && saved;
  if (chests) saved = SaveOrWarn([&] { chests->Save_ChestSave(false); }) && saved;
  if (saved) note.Drop();
}

}  // namespace

void CommitChestOpening(const ChestOpening& opening, engine::SettingsStore& settings, IDataMainManager& main,
                        CardSaver* cards, DataChestMM* chests) {
  json note = json::object();
  json values = json::array();
  auto change = [&](K key, int32_t amount, bool subtract) {
    int32_t before = main.Get<int32_t>(key);
    if (subtract) main.MinusDataMain(key, amount, false);
    else main.PlusDataMain(key, amount, false);
    values.push_back(json::array({static_cast<int32_t>(key), before, main.Get<int32_t>(key)}));
  };
  if (opening.keys != 0) change(K::Meta_key, opening.keys, true);
  change(K::Meta_Gem, opening.gems, false);
  change(K::Meta_hamer, opening.hammers, false);
  note["main"] = values;

  json points = json::array();
  if (cards) {
    for (auto [kind, add] : opening.cardPoints) {
      CardSave& record = cards->Get_Save(kind);
      int32_t before = record.upgradePoints;
      record.upgradePoints += add;
      points.push_back(json::array({static_cast<int32_t>(kind), before, record.upgradePoints}));
    }
  }
  note["cards"] = points;

  ChestPlaceSave* place = chests && opening.indexPlace >= 0 ? chests->Get_ChestPlaceSave(opening.indexPlace) : nullptr;
  if (place) {
    note["place"] = opening.indexPlace;
    note["placeBefore"] = PlaceFields(*place);
    place->Set_empty();
  }

  if (!opening.within.empty()) note["within"] = opening.within;
  IntentNote intent = Note(settings);
  intent.Write(note);
  SaveAll(intent, main, cards, place ? chests : nullptr);
}

bool CompleteChestOpening(engine::SettingsStore& settings, IDataMainManager& main, CardSaver& cards,
                          DataChestMM& chests) {
  struct Change {
    int32_t what, before, after;
  };
  std::vector<Change> values, points;
  int indexPlace = -1;
  json placeBefore;
  std::string within;
  IntentNote intent = Note(settings);
  bool found = intent.Read([&](const json& note) {
    within = note.value("within", std::string());
    auto read = [&](const char* name, std::vector<Change>& out) {
      for (const json& v : note.value(name, json::array()))
        out.push_back({v.at(0).get<int32_t>(), v.at(1).get<int32_t>(), v.at(2).get<int32_t>()});
    };
    read("main", values);
    read("cards", points);
    if (note.contains("place")) {
      indexPlace = note.at("place").get<int>();
      placeBefore = note.at("placeBefore");
    }
  });
  if (!found) return false;
  if (!within.empty() && settings.HasKey(within)) {
    engine::Log::Info("An interrupted chest opening lies within the interrupted change noted as {}, which puts it back",
                      within);
    intent.Drop();
    return false;
  }
  // Each value still at its "before" takes its "after"; one at its "after" was saved already.
  for (const Change& v : values) {
    auto key = static_cast<K>(v.what);
    const DataMainSablon* t = DataMain::Find(key);
    if (!t || t->type != DataMainType::Int) continue;
    if (main.Get<int32_t>(key) == v.before && v.before != v.after) main.SetDataMain(key, v.after, false);
  }
  for (const Change& c : points) {
    try {
      CardSave& record = cards.Get_Save(static_cast<TypeCard>(c.what));
      if (record.upgradePoints == c.before) record.upgradePoints = c.after;
    } catch (const std::logic_error&) {
      engine::Log::Warning("The interrupted chest opening names card {}, which has no record", c.what);
    }
  }
  if (ChestPlaceSave* place = indexPlace >= 0 ? chests.Get_ChestPlaceSave(indexPlace) : nullptr;
      place && PlaceFields(*place) == placeBefore)
    place->Set_empty();
  engine::Log::Warning("A chest opening was interrupted before all its saves; it is completed now");
  SaveAll(intent, main, &cards, &chests);
  return true;
}

}  // namespace zonehold
