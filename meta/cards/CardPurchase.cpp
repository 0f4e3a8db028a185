#include "meta/cards/CardPurchase.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/IDataMainManager.h"
#include "framework/saves/IntentNote.h"
#include "framework/saves/Journal.h"
#include "framework/saves/SaveOrWarn.h"

namespace zonehold {

using nlohmann::json;

namespace {

IntentNote Note(engine::SettingsStore& settings) { return IntentNote(settings, kCardPurchaseKey, "card purchase"); }

// Both stores' saves, then the note goes; a failed save keeps the note for the next start.
void SaveBoth(IntentNote& note, IDataMainManager& main, CardSaver& cards) {
  SaveOrWarn([&] {
    note.SaveAndDrop([&] {
      cards.Save();
      main.Save();
    });
  });
}

}  // namespace

void CommitCardPurchase(const CardPurchase& purchase, engine::SettingsStore& settings, IDataMainManager& main,
                        CardSaver& cards) {
  std::vector<JournalStore> writes{cards.Journaled()};
  if (std::optional<JournalStore> m = main.Journaled()) writes.push_back(*m);
  Journal(settings, writes).Change("card purchase", writes, [&] {
    // The record first: the payment's change notice redraws what shows the card.
    cards.Get_Save(purchase.after.typeCard) = purchase.after;
    main.MinusDataMain(purchase.currency, int32_t{purchase.price}, false);
  });
}

bool CompleteCardPurchase(engine::SettingsStore& settings, IDataMainManager& main, CardSaver& cards) {
  CardSave before, after;
  DataMainPeremen currency{};
  int32_t paidFrom = 0, paidTo = 0;
  IntentNote intent = Note(settings);
  // The note is taken apart before anything changes, so a damaged one changes nothing.
  bool found = intent.Read([&](const json& note) {
    before = CardSave::Shape().FromJson(note.at("before"));
    after = CardSave::Shape().FromJson(note.at("after"));
    const json& c = note.at("currency");
    currency = static_cast<DataMainPeremen>(c.at(0).get<int32_t>());
    paidFrom = c.at(1).get<int32_t>();
    paidTo = c.at(2).get<int32_t>();
    const DataMainSablon* t = DataMain::Find(currency);
    if (!t || t->type != DataMainType::Int) throw std::runtime_error("its currency is not a count");
    if (before.typeCard != after.typeCard) throw std::runtime_error("it names two cards");
    (void)cards.Get_Save(after.typeCard);  // a card without a record throws
  });
  if (!found) return false;
  // What a save wrote already stays; what is still as before takes its value after.
  CardSave& record = cards.Get_Save(after.typeCard);
  if (record == before) record = after;
  if (main.Get<int32_t>(currency) == paidFrom) main.SetDataMain(currency, int32_t{paidTo}, false);
  engine::Log::Warning("A card purchase was interrupted before all its saves; it is completed now");
  SaveBoth(intent, main, cards);
  return true;
}

}  // namespace zonehold
