/*
 * Applies the payment, the winnings and the emptied place of a chest to up to three stores as one
 * change, and finishes an opening whose note is still in the settings store. CommitChestOpening
 * runs its edits inside a Journal built over the stores concerned. CompleteChestOpening reads the
 * note into locals, moves values still in their old state to the new one, and ends in SaveAll,
 * which also settles whether the note may go.
 */
#include "battle/records/ChestOpening.h"

#include <nlohmann/json.hpp>

#include "battle/records/CardSaver.h"
#include "battle/records/DataChestMM.h"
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

// A note's placeBefore is compared with this array as a whole, so changing the fields or their
// order would make a note already on disk stop matching its place.
json PlaceFields(const ChestPlaceSave& p) {
  return json::array({p.isHaveChest, p.have_lvlChest, static_cast<int32_t>(p.have_statusChest), p.have_timeStartOpen});
}

IntentNote Note(engine::SettingsStore& settings) { return IntentNote(settings, kChestOpeningKey, "chest opening"); }

// The three stores' saves, each tried whatever the one before did (a failed one is told by the
// rule of a failing disk), then the note goes once all are written: the change is whole on disk.
// While one is not, the note stays for the next start to complete.
void SaveAll(IntentNote& note, IDataMainManager& main, CardSaver* cards, DataChestMM* chests) {
  bool saved = true;
  // The save stands left of `&&` so that it runs even when an earlier one failed; with `saved`
  // first, one failure would skip the rest.
  if (cards) saved = SaveOrWarn([&] { cards->Save(); }) && saved;
  saved = SaveOrWarn(main) && saved;
  if (chests) saved = SaveOrWarn([&] { chests->Save_ChestSave(false); }) && saved;
  if (saved) note.Drop();
}

}  // namespace

void CommitChestOpening(const ChestOpening& opening, engine::SettingsStore& settings, IDataMainManager& main,
                        CardSaver* cards, DataChestMM* chests) {
  // Stays null for an index of -1 or without a chest store; the chest store is then neither
  // journaled nor changed.
  ChestPlaceSave* place = chests && opening.indexPlace >= 0 ? chests->Get_ChestPlaceSave(opening.indexPlace) : nullptr;
  std::vector<JournalStore> writes;
  if (std::optional<JournalStore> m = main.Journaled()) writes.push_back(*m);
  if (cards) writes.push_back(cards->Journaled());
  if (place) writes.push_back(chests->Journaled());
  // The edits below touch only stores listed in `writes`, apart from main data that offers no
  // journal entry; a store newly edited here has to be listed too.
  Journal(settings, writes).Change("chest opening", writes, [&] {
    if (opening.keys != 0) main.MinusDataMain(K::Meta_key, opening.keys, false);
    main.PlusDataMain(K::Meta_Gem, opening.gems, false);
    main.PlusDataMain(K::Meta_hamer, opening.hammers, false);
    if (cards)
      for (auto [kind, add] : opening.cardPoints) cards->Get_Save(kind).upgradePoints += add;
    if (place) place->Set_empty();
  });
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
  // Nothing is applied while the note is being read, so an entry that throws halfway leaves the
  // stores as they were loaded.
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
    // An unknown key, or one that is not an Int, is passed over before it is read as an int32_t.
    const DataMainSablon* t = DataMain::Find(key);
    if (!t || t->type != DataMainType::Int) continue;
    // With gems noted as 40 to 65, a loaded 40 becomes 65, while 65 or any other amount stays, so
    // completing twice does not pay twice.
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
  // The place is emptied only while it still holds exactly the noted chest; different contents are
  // left alone.
  if (ChestPlaceSave* place = indexPlace >= 0 ? chests.Get_ChestPlaceSave(indexPlace) : nullptr;
      place && PlaceFields(*place) == placeBefore)
    place->Set_empty();
  engine::Log::Warning("A chest opening was interrupted before all its saves; it is completed now");
  // The result is true even if a save fails here, since it tells that a note was acted on, not
  // that the disk has everything.
  SaveAll(intent, main, &cards, &chests);
  return true;
}

}  // namespace zonehold
